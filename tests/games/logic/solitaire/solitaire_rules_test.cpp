// Solitaire's rules as a value: the deck and the deal, tap targets and legal drops, what a move
// does to the piles, draws and redeals, the single undo, the win, the auto-complete and the checks
// on a saved game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/runtime/json_helper.h"
#include "games/logic/solitaire/solitaire_game.h"
#include "tests/games/logic/solitaire/solitaire_position.h"
#include "tests/games/scripted_random_draw.h"

namespace games::solitaire {
namespace {

using namespace games::solitaire::testing;

// A card's code is its suit times 100 plus its rank, so 412 splits into suit 4 and rank 12. The
// deal is checked on the unshuffled deck, where the code at each index is known in advance.
TEST(SolitaireRules, CodesDeckAndDeal) {
    EXPECT_EQ(Suit(101), 1);
    EXPECT_EQ(Rank(101), 1);
    EXPECT_TRUE(IsRed(213) && Rank(213) == 13);
    EXPECT_FALSE(IsRed(304));
    EXPECT_EQ(Suit(412), 4);
    EXPECT_EQ(Rank(412), 12);

    const std::vector<int> deck = SolitaireGame::NewDeck();
    ASSERT_EQ(deck.size(), 52u);
    // The new deck runs through the four suits within a rank before it goes on to the next rank. A
    // card therefore stands at index (rank - 1) * 4 + suit - 1: 102 is at 4 and 413 at 51.
    EXPECT_EQ((std::vector<int>(deck.begin(), deck.begin() + 5)), (std::vector<int>{101, 201, 301, 401, 102}));
    EXPECT_EQ(deck.back(), 413);

    const SolitaireGame game = SolitaireGame::Deal(deck);
    // This runs on across the columns, because each column is filled completely before the next
    // one starts. Column 1 takes index 0, column 2 takes 1 and 2, column 3 takes 3 to 5.
    int next = 0;
    for (int column = 1; column <= kColumnCount; ++column) {
        const std::vector<Card>& cards = game.Pile(column);
        ASSERT_EQ(static_cast<int>(cards.size()), column);
        for (int k = 0; k < column; ++k, ++next) {
            const bool last = k == column - 1;
            // The two flags of a card are face down and may be lifted. In a fresh deal they are
            // opposites: a column's last card is face up and free, the ones above it are hidden
            // and fixed.
            EXPECT_EQ(cards[static_cast<std::size_t>(k)], (Card{deck[static_cast<std::size_t>(next)], !last, last}))
                << "column " << column << " card " << k;
        }
    }
    // The columns use 1 + 2 + ... + 7 = 28 cards, so the list starts with 24 cards, still in deck
    // order.
    EXPECT_EQ(game.List(), std::vector<int>(deck.begin() + 28, deck.end()));
    EXPECT_EQ(game.ChanceIndex(), 0);
    EXPECT_TRUE(game.Pile(kWaste).empty());
    EXPECT_FALSE(game.CanUndo());
    EXPECT_EQ(game.UndoCount(), 1);
    EXPECT_TRUE(HoldsOneDeck(game));
    // A number that belongs to no pile reads as an empty pile. HoldsOneDeck depends on this, as it
    // walks the numbers from 1 to kClub without skipping gaps.
    EXPECT_TRUE(game.Pile(9).empty() && game.Pile(10).empty() && game.Pile(15).empty());
}

// The random source is scripted, so both the ranges asked for and the resulting order can be
// checked exactly. A change in the number or order of the draws breaks this test even if the
// result is still a fair shuffle.
TEST(SolitaireRules, ShuffleIsFisherYatesFromTheBack) {
    // n = 52: k = Range(0, 52) swaps with 51, then Range(0, 51) with 50 ... Range(0, 2) with 1.
    std::vector<int> picks(51, 0);
    // The first pick differs from the zeros after it, which shows that the picked index is really
    // used for the swap.
    picks[0] = 5;  // 51 <-> 5
    ScriptedRandomDraw random({}, picks);
    const std::vector<int> deck = SolitaireGame::ShuffledDeck(random);
    EXPECT_EQ(random.Calls().front(), "Range(0,52)");
    EXPECT_EQ(random.Calls().back(), "Range(0,2)");
    // 52 cards need 51 draws, since the single entry left at the front has nothing to swap with.
    EXPECT_EQ(random.Calls().size(), 51u);
    // The first swap put 413 at 5 and 202 at 51; every later k = 0 rotates entry 0 downwards.
    std::vector<int> expected = SolitaireGame::NewDeck();
    std::swap(expected[51], expected[5]);
    // Entry 0 starts as 101 and goes to 50, which brings 313 to the front; 313 then goes to 49,
    // and so on until 201 stays at 0. The loop must end at 1, because n is unsigned and could
    // never fall below 0.
    for (std::size_t n = 50; n >= 1; --n) std::swap(expected[0], expected[n]);
    EXPECT_EQ(deck, expected);
}

TEST(SolitaireRules, DrawCountsByDifficulty) {
    EXPECT_EQ(SolitaireGame::DrawCount(hub::GameDifficulty::Easy), 1);
    EXPECT_EQ(SolitaireGame::DrawCount(hub::GameDifficulty::Medium), 2);
    EXPECT_EQ(SolitaireGame::DrawCount(hub::GameDifficulty::Hard), 3);
    // A difficulty outside the known values draws one card, the same as Easy.
    EXPECT_EQ(SolitaireGame::DrawCount(static_cast<hub::GameDifficulty>(7)), 1);
}

// One tap: the position, the code of the tapped card and the pile it should go to.
struct TapRow {
    const char* name;
    Position position;
    int card;
    // A pile number, or -1 when the tap should find no pile.
    int target;
};

// The rows fix the order of choice: a single card at the end of its pile tries its foundation
// first, then the lowest numbered column that takes it. A card with others on it, or one already
// on a foundation, looks at columns only. Cards a row doesn't place go to the stock, so each
// position is still a full deck.
TEST(SolitaireRules, TapTargets) {
    const std::vector<TapRow> rows = {
        {"an ace at a column's end goes up", {{{{S(9), H(1)}}}}, H(1), kHeart},
        {"an ace on the waste goes up", {{}, {}, {D(1)}}, D(1), kDiamond},
        {"a two goes up onto its ace", {{{{C(2)}}}, {0, 0, 0, 1}}, C(2), kClub},
        {"a two without its ace goes to a column", {{{{C(2)}, {H(3)}}}}, C(2), 2},
        {"foundation before column", {{{{H(2)}, {S(3)}}}, {1, 0, 0, 0}}, H(2), kHeart},
        {"the lowest accepting column", {{{{H(5)}, {}, {C(6)}, {S(6)}}}}, H(5), 3},
        {"a foundation card only goes down", {{{{S(3)}, {C(3)}}}, {2, 0, 0, 0}}, H(2), 1},
        {"a foundation ace goes onto a two of the other colour", {{{{H(2)}, {S(2)}}}, {0, 1, 0, 0}}, D(1), 2},
        {"a foundation card with no column stays", {{{{H(3)}}}, {2, 0, 0, 0}}, H(2), -1},
        {"a run inside a column goes to a column", {{{{-C(2), S(8), H(7), C(6)}, {H(9)}, {D(9)}}}}, S(8), 2},
        {"a run never goes up", {{{{H(1), S(13)}}}}, H(1), -1},
        {"a broken run stays", {{{{S(8), H(7), D(6)}, {H(9)}}}}, S(8), -1},
        {"a lone king goes up onto its queen", {{{{C(13)}, {}}}, {0, 0, 0, 12}}, C(13), kClub},
        {"a lone king goes to the first other empty column", {{{{C(13)}, {D(4)}, {}, {}}}}, C(13), 3},
        {"a lone king with nowhere to go", {{{{C(13)}, {D(4)}, {D(5)}, {D(6)}, {D(7)}, {D(8)}, {D(9)}}}}, C(13), -1},
        {"a king heading a run goes to an empty column", {{{{-H(2), D(13), S(12)}, {}}}}, D(13), 2},
        {"no target", {{{{H(5)}, {D(6)}}}}, H(5), -1},
        {"a stock card has none", {}, H(1), -1},
    };
    for (const TapRow& row : rows) {
        const SolitaireGame game = Make(row.position);
        EXPECT_EQ(game.TapTarget(row.card), row.target) << row.name;
        // A target found by tapping must also pass the check for drops, otherwise the tap would
        // name a move that MoveCard refuses. Rows with -1 have no pile to ask about.
        if (row.target >= 0) {
            EXPECT_TRUE(game.Accepts(row.card, row.target)) << row.name;
        }
    }
}

// One drop of a card onto a named pile. Unlike a tap, the target is given, so it may be a poor
// choice or no pile at all.
struct DropRow {
    const char* name;
    Position position;
    int card;
    int target;
    bool accepted;
};

// A column takes a card of the other colour that is one rank below its last card: 105 fits on 406,
// but not on 206 (same colour) or 407 (two ranks apart). An empty column takes a king. A
// foundation takes one card at a time, of its own suit.
TEST(SolitaireRules, LegalMoves) {
    const std::vector<DropRow> rows = {
        {"any accepting column, not just the first", {{{{H(5)}, {C(6)}, {S(6)}}}}, H(5), 3, true},
        {"same colour refused", {{{{H(5)}, {D(6)}}}}, H(5), 2, false},
        {"two ranks apart refused", {{{{H(5)}, {C(7)}}}}, H(5), 2, false},
        {"a queen refused on an empty column", {{{{-C(3), H(12)}, {}}}}, H(12), 2, false},
        {"a face-down card cannot be picked up", {{{{-C(5), H(9)}, {D(6)}}}}, C(5), 2, false},
        {"only the waste's top", {{}, {}, {H(4), C(5)}}, H(4), kHeart, false},
        {"the waste's top onto a column", {{{{D(6)}}}, {}, {H(4), C(5)}}, C(5), 1, true},
        {"a run never goes up", {{{{H(1), S(13)}}}}, H(1), kHeart, false},
        {"the wrong foundation refused", {{{{H(1)}}}}, H(1), kDiamond, false},
        {"a foundation's top back down", {{{{C(4)}}}, {3, 0, 0, 0}}, H(3), 1, true},
        {"a foundation's lower card refused", {{{{C(3)}}}, {3, 0, 0, 0}}, H(2), 1, false},
        {"onto its own pile refused", {{{{C(13)}, {}}}}, C(13), 1, false},
        {"waste and numbers of no pile refused", {{{{S(5), H(4)}}}}, H(4), kWaste, false},
        {"pile 9 refused", {{{{S(5), H(4)}}}}, H(4), 9, false},
    };
    for (const DropRow& row : rows) {
        const SolitaireGame game = Make(row.position);
        EXPECT_EQ(game.Accepts(row.card, row.target), row.accepted) << row.name;
        // MoveCard changes the game, so it works on a copy and the original stays as the reference
        // for the refused rows.
        SolitaireGame copy = game;
        // Accepts and MoveCard must agree on each row, so that a caller can ask first and rely on
        // the answer.
        EXPECT_EQ(copy.MoveCard(row.card, row.target).has_value(), row.accepted) << row.name;
        if (!row.accepted) {
            EXPECT_EQ(copy, game) << row.name << ": a refused move changes nothing";
        }
    }
}

TEST(SolitaireRules, MovesTurnTheUncoveredCardAndKeepOneDeck) {
    // Black 409 with 108 on it fits on red 210 in column 2. Lifting both leaves the hidden 110 at
    // the end of column 1, which is the card to be turned.
    SolitaireGame game = Make({{{{-S(4), -H(10), C(9), H(8)}, {D(10)}, {S(5)}}}, {}, {H(4), D(3)}});
    // A run from inside a column turns the face-down card above it.
    const std::optional<Move> run = game.MoveCard(C(9), 2);
    ASSERT_TRUE(run);
    // The move lists its cards from the head of the run down, then the pile left, the pile reached
    // and the code of the turned card, with 0 for none.
    EXPECT_EQ(*run, (Move{{C(9), H(8)}, 1, 2, H(10)}));
    EXPECT_EQ(game.Pile(1).back(), (Card{H(10), false, true}));
    EXPECT_EQ(game.TurnCard(), H(10));
    // The record for undo keeps just the head of the run, 409, and the pile it came from. Where
    // the run lies now is not what LastIndex tells.
    EXPECT_EQ(game.LastCard(), C(9));
    EXPECT_EQ(game.LastIndex(), 1);
    EXPECT_TRUE(HoldsOneDeck(game));
    // A move from the waste turns nothing; its card leaves the list and the next card is the top.
    SolitaireGame other = Make({{{{C(4)}}}, {}, {H(4), D(3)}});
    const std::optional<Move> top = other.MoveCard(D(3), 1);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->turned, 0);
    EXPECT_EQ(other.TurnCard(), 0);
    // The list holds the waste first and the stock behind it, with ChanceIndex as the border.
    // Taking 203 out of the waste must shorten the list and lower the index from 2 to 1 together,
    // or a stock card would slip into the waste.
    EXPECT_EQ(other.ChanceIndex(), 1);
    EXPECT_EQ(other.List().front(), H(4));
    EXPECT_EQ(other.Pile(kWaste), (std::vector<Card>{{H(4), false, true}})) << "the next card is the top, and may be lifted";
    EXPECT_TRUE(HoldsOneDeck(other));
    // Neither does a move whose card above is already face up.
    const std::optional<Move> faceUp = game.MoveCard(C(9), 1);
    ASSERT_TRUE(faceUp);
    EXPECT_EQ(faceUp->turned, 0);
    EXPECT_EQ(game.TurnCard(), 0);
}

TEST(SolitaireRules, DrawsStopAtTheEmptyStockAndRedealsKeepTheOrder) {
    for (const int count : {1, 2, 3}) {
        SolitaireGame game = SolitaireGame::Deal(SolitaireGame::NewDeck());
        // Kept to compare after the redeal: drawing moves the border between waste and stock and
        // leaves the order of the list alone.
        const std::vector<int> list = game.List();
        int drawn = 0;
        std::vector<int> draws;
        while (!game.StockEmpty()) {
            draws.push_back(game.Draw(count));
            drawn += draws.back();
            EXPECT_TRUE(game.IsChance());
            EXPECT_EQ(game.LastChanceCount(), draws.back());
            EXPECT_TRUE(game.CanUndo());
            const std::vector<Card>& waste = game.Pile(kWaste);
            // Just the top of the waste may be lifted, so each draw has to take that right away
            // from the card that was on top before.
            for (std::size_t k = 0; k < waste.size(); ++k) EXPECT_EQ(waste[k].handler, k + 1 == waste.size());
        }
        EXPECT_EQ(drawn, 24);
        EXPECT_EQ(draws.back(), 24 % count == 0 ? count : 24 % count) << "the last draw stops early";
        EXPECT_EQ(game.Draw(count), 0) << "an empty stock draws nothing";
        // A redeal sets the border back to 0 and does not turn the list round, which is why the
        // cards come in the same order again.
        ASSERT_TRUE(game.Redeal());
        EXPECT_FALSE(game.CanUndo()) << "a redeal empties the record";
        EXPECT_EQ(game.ChanceIndex(), 0);
        EXPECT_TRUE(game.Pile(kWaste).empty());
        EXPECT_EQ(game.List(), list) << "the former bottom of the waste is drawn first";
        EXPECT_TRUE(HoldsOneDeck(game));
    }
    // Four columns of 12 cards and the four aces make up all 52, as a position without a stock
    // must. The list is then empty and a redeal has nothing to turn over.
    SolitaireGame bare = Make({{{{C(13), D(12), S(11), H(10), C(9), D(8), S(7), H(6), C(5), D(4), S(3), H(2)},
                                {D(13), C(12), H(11), S(10), D(9), C(8), H(7), S(6), D(5), C(4), H(3), S(2)},
                                {H(13), S(12), D(11), C(10), H(9), S(8), D(7), C(6), H(5), S(4), D(3), C(2)},
                                {S(13), H(12), C(11), D(10), S(9), H(8), C(7), D(6), S(5), H(4), C(3), D(2)}}},
                              {1, 1, 1, 1}, {}, false});
    EXPECT_FALSE(bare.Redeal()) << "no stock and no waste";
}

TEST(SolitaireRules, UndoTakesBackOneActionOnly) {
    // A draw of three, undone: exactly those cards go back, in order; the earlier waste stays.
    SolitaireGame game = Make({{{{-S(4), -H(10), C(9)}, {D(10)}}}, {}, {H(4)}});
    // The list begins with the waste card 104, followed by the unplaced cards in deck order: 101,
    // 201, 301. Those three are what the draw takes and the undo has to return.
    const std::vector<int> list = game.List();
    ASSERT_EQ(game.Draw(3), 3);
    std::optional<Undone> undone = game.Undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->kind, Undone::Kind::Draw);
    EXPECT_EQ(undone->cards, (std::vector<int>{list[1], list[2], list[3]}));
    EXPECT_EQ(game.Pile(kWaste), (std::vector<Card>{{H(4), false, true}}));
    EXPECT_EQ(game.List(), list);
    // The count starts at 1 and falls by one with each undo that succeeds. The refused undo below
    // leaves it at 0.
    EXPECT_EQ(game.UndoCount(), 0);
    EXPECT_FALSE(game.CanUndo());
    EXPECT_FALSE(game.Undo()) << "the second undo in a row is refused";
    EXPECT_EQ(game.UndoCount(), 0);

    // A move that turned a card: the card goes face down again and the run returns below it.
    ASSERT_TRUE(game.MoveCard(C(9), 2));
    undone = game.Undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->kind, Undone::Kind::Move);
    EXPECT_EQ(undone->cards, std::vector<int>{C(9)});
    // From and to describe the way back, so they are the reverse of the move: the card leaves
    // column 2 and returns to column 1.
    EXPECT_EQ(undone->from, 2);
    EXPECT_EQ(undone->to, 1);
    EXPECT_EQ(undone->hidden, H(10));
    EXPECT_EQ(game.Pile(1), (std::vector<Card>{{S(4), true, false}, {H(10), true, false}, {C(9), false, true}}));
    EXPECT_EQ(game.UndoCount(), -1) << "the count goes below 0";

    // A move from the waste: the card is the waste's top again and back in the list.
    SolitaireGame waste = Make({{{{C(4)}}}, {}, {H(4), D(3)}});
    const SolitaireGame before = waste;
    ASSERT_TRUE(waste.MoveCard(D(3), 1));
    undone = waste.Undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->kind, Undone::Kind::Waste);
    EXPECT_EQ(undone->from, 1);
    EXPECT_EQ(waste.Pile(kWaste), before.Pile(kWaste));
    EXPECT_EQ(waste.List(), before.List());
    EXPECT_EQ(waste.Pile(1), before.Pile(1));

    // Drawing the last stock card and undoing it gives the stock back.
    SolitaireGame last = Make({{{{C(4)}}}, {}, {}});
    while (last.List().size() - static_cast<std::size_t>(last.ChanceIndex()) > 1) last.Draw(1);
    last.Draw(1);
    EXPECT_TRUE(last.StockEmpty());
    ASSERT_TRUE(last.Undo());
    EXPECT_FALSE(last.StockEmpty());
}

// A saved game may claim a larger last draw than its waste can hold, and it still loads. Undo then
// takes back the smaller number, here 1 instead of 3; subtracting 3 would put ChanceIndex at -2.
TEST(SolitaireRules, ADrawsUndoTakesNoMoreThanTheWasteHolds) {
    SolitaireCache cache = ToCache({{}, {}, {H(4)}});
    cache.isChance = true;
    cache.lastChanceCount = 3;
    std::optional<SolitaireGame> game = SolitaireGame::FromCache(cache);
    ASSERT_TRUE(game);
    const std::optional<Undone> undone = game->Undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->cards, std::vector<int>{H(4)});
    EXPECT_EQ(game->ChanceIndex(), 0);
    EXPECT_TRUE(HoldsOneDeck(*game));
}

// Each column falls by one rank in alternating colours, counting its hidden cards too. Foundations
// up to 10 give 40 cards and the columns 12, so the deck is complete without stock or waste.
const Position kOrderedWithFaceDownCards{{{{-C(13), -D(12), S(11)},
                                           {-S(13), -H(12), C(11)},
                                           {D(13), C(12), H(11)},
                                           {H(13), S(12), D(11)}}},
                                         {10, 10, 10, 10},
                                         {},
                                         false};

// A game counts as won before the foundations are full: stock and waste must be empty and each
// column in order, hidden cards included. The rest can then be played up without a choice.
TEST(SolitaireRules, Win) {
    struct Row {
        const char* name;
        Position position;
        bool won;
    };
    const std::vector<Row> rows = {
        {"kings alone", {{{{H(13)}, {D(13)}, {S(13)}, {C(13)}}}, {12, 12, 12, 12}, {}, false}, true},
        {"face-down cards in order count", kOrderedWithFaceDownCards, true},
        {"cards left in the stock", {{{{H(13)}, {D(13)}, {S(13)}}}, {12, 12, 12, 12}}, false},
        {"cards left in the waste", {{{{H(13)}, {D(13)}, {S(13)}}}, {12, 12, 12, 12}, {C(13)}, false}, false},
        {"a column out of order",
         {{{{H(13), D(12)}, {D(13)}, {S(13)}, {C(13)}, {H(12)}, {S(12)}, {C(12)}}}, {11, 11, 11, 11}, {}, false},
         false},
    };
    for (const Row& row : rows) EXPECT_EQ(Make(row.position).IsWin(), row.won) << row.name;
}

TEST(SolitaireRules, AutoCompletePlaysEveryCardUpFaceUp) {
    SolitaireGame game = Make(kOrderedWithFaceDownCards);
    std::vector<std::size_t> passes;
    // The guard ends the loop after 20 passes, so a fault that never empties the columns fails the
    // test instead of hanging it.
    for (int guard = 0; !game.ColumnsEmpty() && guard < 20; ++guard) {
        const std::vector<Move> moves = game.AutoCompletePass();
        ASSERT_FALSE(moves.empty()) << "every pass moves a card";
        passes.push_back(moves.size());
        EXPECT_TRUE(HoldsOneDeck(game));
    }
    // The first pass takes the four jacks from the column ends, the second the queens, the third
    // the kings. Each pass makes the next possible: 212 can go up because 211 left column 4 in the
    // pass before.
    EXPECT_EQ(passes, (std::vector<std::size_t>{4, 4, 4})) << "one card per column a pass";
    for (const int pile : {kHeart, kDiamond, kSpade, kClub}) {
        ASSERT_EQ(game.Pile(pile).size(), 13u);
        // Two kings and two queens started face down, so they must be turned on their way to the
        // foundations.
        for (const Card& card : game.Pile(pile)) EXPECT_FALSE(card.hide) << card.code;
    }
    EXPECT_FALSE(game.CanUndo()) << "the auto-complete makes no record";
}

TEST(SolitaireRules, SavedGameRoundTripsThroughJson) {
    SolitaireGame game = Make({{{{-S(4), -H(10), C(9)}, {D(10)}}}, {2, 0, 0, 0}, {H(4)}});
    // The move is made before saving so that the record for undo holds a last card and a turned
    // card, which must survive the trip as well.
    ASSERT_TRUE(game.MoveCard(C(9), 2));
    // A negative count is a normal state, as undoing goes on below 0, so it must be stored with
    // its sign.
    game.SetUndoCount(-2);
    const std::string text = fw::JsonHelper::ToJson(game.ToCache());
    const std::optional<SolitaireCache> cache = fw::JsonHelper::ToObject<SolitaireCache>(text);
    ASSERT_TRUE(cache) << text;
    const std::optional<SolitaireGame> restored = SolitaireGame::FromCache(*cache);
    ASSERT_TRUE(restored);
    EXPECT_EQ(*restored, game);
    EXPECT_EQ(restored->UndoCount(), -2);
    // Pins the start of the saved text: the cards come first, with the column numbers as string
    // keys.
    EXPECT_EQ(text.find("{\"cards\":{\"1\":"), 0u) << text;
    // The restored move's undo turns its card face down again.
    SolitaireGame copy = *restored;
    ASSERT_TRUE(copy.Undo());
    // Index 1 of column 1 is 110, the card the move had turned up.
    EXPECT_TRUE(copy.Pile(1)[1].hide);
}

TEST(SolitaireRules, DamagedSavedGamesAreRefused) {
    const SolitaireCache good = ToCache({{{{-S(4), C(9)}, {D(10)}}}, {2, 0, 0, 0}, {H(4)}});
    // The undamaged game must load, otherwise the refusals below would prove nothing.
    ASSERT_TRUE(SolitaireGame::FromCache(good));
    struct Row {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*damage)(SolitaireCache&);
    };
    // Several rows repair the side effects of their damage so that one rule alone is broken. The
    // column moved to key 8 gets matching pile numbers, and the ace taken from the hearts goes to
    // the list, which keeps the deck at 52 cards.
    const std::vector<Row> rows = {
        {"a card twice", [](SolitaireCache& c) { c.list.push_back(c.list.front()); }},
        {"a card missing", [](SolitaireCache& c) { c.list.pop_back(); }},
        {"a code of no card", [](SolitaireCache& c) { c.list.back() = 514; }},
        {"rank 0", [](SolitaireCache& c) { c.list.back() = 100; }},
        {"a column key of no column", [](SolitaireCache& c) { c.cards["8"] = c.cards["2"]; c.cards.erase("2"); for (auto& i : c.cards["8"]) i.index = 8; }},
        {"a card's pile number is another pile", [](SolitaireCache& c) { c.cards["2"][0].index = 3; }},
        {"a foundation of another suit", [](SolitaireCache& c) { std::swap(c.heartCards, c.diamondCards); }},
        {"a foundation with a gap", [](SolitaireCache& c) { c.heartCards.erase(c.heartCards.begin()); c.list.push_back(101); }},
        {"waste count beyond the list", [](SolitaireCache& c) { c.chance = static_cast<int>(c.list.size()) + 1; }},
        {"negative waste count", [](SolitaireCache& c) { c.chance = -1; }},
        {"last card not in its pile", [](SolitaireCache& c) { c.lastIndex = 2; c.lastCard = SolitaireInfo{1, 410, false, true}; }},
        {"turned card not in its pile", [](SolitaireCache& c) { c.turnCard = SolitaireInfo{2, 304, false, true}; }},
        {"a waste card back under others", [](SolitaireCache& c) {
             // The record claims that 304 came from the waste to column 1, but 409 lies on it
             // there. A waste move brings a single card to the end of a pile, so undoing this one
             // would pull a card out from under another.
             c.lastIndex = 8;
             c.lastCard = SolitaireInfo{1, 304, true, false};
         }},
        {"a last pile of no pile", [](SolitaireCache& c) { c.lastIndex = 9; }},
    };
    for (const Row& row : rows) {
        // Each row starts from a fresh copy, so the damage of one row can't cause the refusal of
        // the next.
        SolitaireCache damaged = good;
        row.damage(damaged);
        std::string error;
        EXPECT_FALSE(SolitaireGame::FromCache(damaged, &error)) << row.name;
        // A refusal must come with a reason, which Make prints when a test position doesn't load.
        EXPECT_FALSE(error.empty()) << row.name;
    }
}

}  // namespace
}  // namespace games::solitaire
