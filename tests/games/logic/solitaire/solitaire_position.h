#pragma once
// Builds solitaire positions for tests: the columns (a negative code lies face down), how far each
// foundation has climbed, the waste (bottom first), and the stock: every card not placed, in
// deck order, unless the position says there is none (then every card must be placed).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "games/logic/solitaire/solitaire_game.h"

namespace games::solitaire::testing {

constexpr int H(int rank) { return 100 + rank; }
constexpr int D(int rank) { return 200 + rank; }
constexpr int S(int rank) { return 300 + rank; }
constexpr int C(int rank) { return 400 + rank; }

struct Position {
    Position(std::array<std::vector<int>, kColumnCount> columns_ = {}, std::array<int, 4> foundations_ = {},
             std::vector<int> waste_ = {}, bool stock_ = true)
        : columns(std::move(columns_)), foundations(foundations_), waste(std::move(waste_)), stock(stock_) {}

    std::array<std::vector<int>, kColumnCount> columns;
    std::array<int, 4> foundations;  // the top rank of hearts, diamonds, spades, clubs (0 empty)
    std::vector<int> waste;
    bool stock;  // the cards left over form the stock
};

inline SolitaireCache ToCache(const Position& p) {
    SolitaireCache cache;
    std::vector<int> used;
    for (int column = 1; column <= kColumnCount; ++column) {
        auto& infos = cache.cards[std::to_string(column)];
        for (const int signedCode : p.columns[static_cast<std::size_t>(column - 1)]) {
            const int code = signedCode < 0 ? -signedCode : signedCode;
            infos.push_back({column, code, signedCode < 0, signedCode > 0});
            used.push_back(code);
        }
    }
    std::array<std::vector<SolitaireInfo>*, 4> foundations{&cache.heartCards, &cache.diamondCards, &cache.spadeCards,
                                                           &cache.clubCards};
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 1; rank <= p.foundations[static_cast<std::size_t>(suit - 1)]; ++rank) {
            foundations[static_cast<std::size_t>(suit - 1)]->push_back({kHeart + suit - 1, suit * 100 + rank, false, true});
            used.push_back(suit * 100 + rank);
        }
    }
    cache.list = p.waste;
    cache.chance = static_cast<int>(p.waste.size());
    used.insert(used.end(), p.waste.begin(), p.waste.end());
    if (p.stock) {
        for (const int code : SolitaireGame::NewDeck()) {
            if (std::find(used.begin(), used.end(), code) == used.end()) cache.list.push_back(code);
        }
    }
    return cache;
}

inline SolitaireGame Make(const Position& p) {
    std::string error;
    std::optional<SolitaireGame> game = SolitaireGame::FromCache(ToCache(p), &error);
    EXPECT_TRUE(game.has_value()) << error;
    return game.value_or(SolitaireGame());
}

// Every card once: in a pile or in the stock.
inline ::testing::AssertionResult HoldsOneDeck(const SolitaireGame& game) {
    std::vector<int> all;
    for (int pile = 1; pile <= kClub; ++pile) {
        for (const Card& card : game.Pile(pile)) all.push_back(card.code);
    }
    const std::vector<Card>& waste = game.Pile(kWaste);
    if (static_cast<int>(waste.size()) != game.ChanceIndex()) return ::testing::AssertionFailure() << "waste size differs from its count";
    for (std::size_t k = 0; k < waste.size(); ++k) {
        if (waste[k].code != game.List()[k]) return ::testing::AssertionFailure() << "waste differs from the list";
    }
    for (std::size_t k = static_cast<std::size_t>(game.ChanceIndex()); k < game.List().size(); ++k) all.push_back(game.List()[k]);
    std::sort(all.begin(), all.end());
    std::vector<int> deck = SolitaireGame::NewDeck();
    std::sort(deck.begin(), deck.end());
    if (all != deck) return ::testing::AssertionFailure() << all.size() << " cards, not one deck";
    return ::testing::AssertionSuccess();
}

}  // namespace games::solitaire::testing
