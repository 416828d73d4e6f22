#pragma once
// SolitaireGame: one game of Klondike as a value: seven columns, the stock and the waste, four
// foundations, the last action's record for the single undo and the game's undo count.
//
// Cards are codes, suit × 100 + rank: suits 1 hearts and 2 diamonds (red), 3 spades and 4 clubs
// (black); ranks 1 (ace) to 13 (king). Piles are numbered: 1 to 7 the columns from the left
// (deepest card first), 8 the waste (bottom first), 11 to 14 the heart, diamond, spade and club
// foundations (bottom first). The stock has no number: `List()` holds the codes of the stock and
// the waste in draw order, and its first `ChanceIndex()` entries are the waste, so the stock is the
// rest, the next card to draw first. A redeal keeps that order.
//
// Columns are built down by one rank in alternating colours; an empty column takes only a king (or
// a run headed by one); foundations take their own suit from the ace up. A single card (a column's
// last, the waste's top, a foundation's top) may go to its foundation or a column; a face-up card
// inside a column takes everything below it to a column when they form a run. Foundation cards may
// come back down. A move that uncovers a face-down card turns it face up.
//
// The record holds the last move or the last draw; an undo takes it back and empties it, and a
// redeal empties it too. The win needs an empty stock and waste and every column of two or more
// cards one run from its first card (face-down cards count by rank and suit alone); the
// auto-complete then plays the columns' last cards up, one per column a pass, turning each face up.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "games/common/random_draw.h"
#include "games/logic/solitaire/solitaire_cache.h"
#include "hub/game_difficulty.h"

namespace games::solitaire {

inline constexpr int kColumnCount = 7;
inline constexpr int kWaste = 8;
inline constexpr int kHeart = 11;
inline constexpr int kDiamond = 12;
inline constexpr int kSpade = 13;
inline constexpr int kClub = 14;
inline constexpr int kDeckSize = 52;

constexpr int Suit(int code) { return code / 100; }
constexpr int Rank(int code) { return code % 100; }
constexpr bool IsRed(int code) { return Suit(code) == 1 || Suit(code) == 2; }
constexpr bool IsCode(int code) { return Suit(code) >= 1 && Suit(code) <= 4 && Rank(code) >= 1 && Rank(code) <= 13; }
constexpr bool IsColumn(int pile) { return pile >= 1 && pile <= kColumnCount; }
constexpr bool IsFoundation(int pile) { return pile >= kHeart && pile <= kClub; }
constexpr bool IsPile(int pile) { return IsColumn(pile) || pile == kWaste || IsFoundation(pile); }
// One card red, the other black.
constexpr bool IsOtherColor(int code, int other) { return IsRed(code) != IsRed(other); }

struct Card {
    int code = 0;
    bool hide = false;     // face down
    bool handler = false;  // may be picked up

    bool operator==(const Card&) const = default;
};

struct Place {
    int pile = -1;
    int position = -1;  // from the bottom of the pile

    bool operator==(const Place&) const = default;
};

// A move as made: the cards that travelled (the head first), the pile they left and the one they
// reached, and the card the move turned face up (0 for none).
struct Move {
    std::vector<int> run;
    int from = -1;
    int to = -1;
    int turned = 0;

    bool operator==(const Move&) const = default;
};

// An undo as made.
struct Undone {
    enum class Kind { Draw, Waste, Move };
    Kind kind = Kind::Move;
    // Draw: the cards put back on the stock, bottom of the waste first; Waste: the card back on
    // the waste; Move: the run that went back, its head first.
    std::vector<int> cards;
    int from = -1;  // Waste, Move: the pile the cards left
    int to = -1;    // the pile they reached (8 for Waste; none for Draw)
    int hidden = 0;  // Move: the card turned face down again, 0 for none
};

class SolitaireGame {
public:
    SolitaireGame() = default;  // no cards anywhere

    // The 52 codes, rank by rank: 101, 201, 301, 401, 102, ... 413.
    static std::vector<int> NewDeck();
    // A new deck in the order `random` shuffles it.
    static std::vector<int> ShuffledDeck(RandomDraw& random);
    // Column k takes the next k codes of `deck` (52 codes), its last face up; the other 24 form
    // the stock, the 29th code drawn first. Nothing to undo; undo count 1.
    static SolitaireGame Deal(std::span<const int> deck);
    // Cards a draw turns over: 3 on Hard, 2 on Medium, 1 otherwise.
    static int DrawCount(hub::GameDifficulty difficulty);

    // A pile's cards (columns, the waste, foundations); empty for any other number.
    const std::vector<Card>& Pile(int pile) const;
    const std::vector<int>& List() const { return m_List; }
    int ChanceIndex() const { return m_ChanceIndex; }
    bool StockEmpty() const { return m_ChanceIndex >= static_cast<int>(m_List.size()); }
    // Where a card lies, nullopt when it is in the stock (or is no card).
    std::optional<Place> Find(int code) const;
    // The card at a place, nullopt off every pile.
    std::optional<Card> At(Place place) const;

    // The card at `position` of column `pile` and every card after it form a run (ranks one lower
    // and other colours each step; face-down state does not count). A column's last card does.
    bool IsContinuous(int pile, int position) const;
    // The foundation of the card's suit when it takes the card, else -1.
    int FoundationTarget(int code) const;
    // Every column, its own pile skipped, whose last card is of the other colour and one rank
    // higher, or that is empty when the card is a king; ascending.
    std::vector<int> ColumnTargets(int code) const;
    int ColumnTarget(int code) const;  // the first of them, or -1
    // Where a tap sends the card: a run inside a column to a column; a column's last card or the
    // waste's top to its foundation, else a column; a foundation card to a column; else -1.
    int TapTarget(int code) const;
    // The card may be lifted: it lies face up in a pile with its pick-up flag, and is the waste's
    // top when in the waste.
    bool CanPickUp(int code) const;
    // A move of the card (with the cards after it) to `target` is legal: it can be picked up, a
    // foundation takes only a single card of its suit next in rank, a column takes a run headed by
    // a card that fits its last card (a king on an empty one).
    bool Accepts(int code, int target) const;

    // Carries out a legal move and records it; nullopt (nothing changed) when it is not legal.
    std::optional<Move> MoveCard(int code, int target);
    // Turns up to DrawCount cards from the stock onto the waste and records the draw; returns how
    // many (0, nothing changed, when the stock is empty).
    int Draw(int count);
    // The waste goes back to the stock in its order; the record is emptied. False (nothing changed)
    // when the stock and the waste are both empty.
    bool Redeal();
    // There is a draw of at least one card, or a move, to undo.
    bool CanUndo() const;
    // Takes back the recorded draw (at most the cards the waste holds) or move (turning the card
    // it uncovered face down again), lowers the undo count and empties the record; nullopt when
    // there is nothing to undo.
    std::optional<Undone> Undo();
    bool IsWin() const;
    // One auto-complete pass: each column's last card, from column 1 to 7, that its foundation
    // takes goes up face up. No record is made.
    std::vector<Move> AutoCompletePass();
    // Every column is empty.
    bool ColumnsEmpty() const;

    int UndoCount() const { return m_UndoCount; }
    void SetUndoCount(int count) { m_UndoCount = count; }
    int LastCard() const { return m_LastCard; }
    int LastIndex() const { return m_LastIndex; }
    int TurnCard() const { return m_TurnCard; }
    bool IsChance() const { return m_IsChance; }
    int LastChanceCount() const { return m_LastChanceCount; }

    // The saved form.
    SolitaireCache ToCache() const;
    // A saved game, or nullopt with the fault in `error` (when given): anything but one deck of 52
    // distinct codes in the columns, the foundations (their own suit from the ace up), the stock
    // and the waste; a card record whose pile number is not the pile it lies in; a waste count
    // outside the list; a last or turned card that is not in its pile; a last pile no pile has.
    static std::optional<SolitaireGame> FromCache(const SolitaireCache& cache, std::string* error = nullptr);

    bool operator==(const SolitaireGame&) const = default;

private:
    std::vector<Card>& MutablePile(int pile) { return m_Piles[static_cast<std::size_t>(pile)]; }
    void SetWasteHandlers();
    void ClearRecord();
    // Moves the card at `from` and every card after it in its pile onto `target`; returns the
    // codes moved.
    std::vector<int> Transfer(Place from, int target);

    std::array<std::vector<Card>, kClub + 1> m_Piles;
    std::vector<int> m_List;
    int m_ChanceIndex = 0;
    int m_LastCard = 0;
    int m_LastIndex = -1;
    int m_TurnCard = 0;
    bool m_IsChance = false;
    int m_LastChanceCount = 0;
    int m_UndoCount = 1;
};

}  // namespace games::solitaire
