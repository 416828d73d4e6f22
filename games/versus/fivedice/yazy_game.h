#pragma once
// One five-dice game as a value: the score card (each row's candidate or locked value per side),
// the five dice (value, held, rolled this turn), the side to move, the rolls made, and whether the
// turn is open for rolls and a row may be locked. A state is never changed in place: every move
// returns the next state or nullopt when the rules refuse it, so the board keeps one value and
// turns it into timed steps.
//
// A turn: Open (the side's dice cleared) -> up to three Rolls, holding dice in between -> Score
// (the candidates of the side's free rows from the dice; locking allowed) -> Lock of one free row
// with its candidate, which passes the turn (closed until the next Open). A roll turns locking off
// until its Score. Red moves first; the game is over once all eleven rows of both sides are
// locked, and the higher total wins. Free of the engine.

#include <array>
#include <optional>

#include "games/versus/fivedice/yazy_helper.h"
#include "hub/game_type.h"

namespace games::fivedice {

struct YazyCell {
    int number = 0;  // the candidate while free, the score once locked
    bool locked = false;

    friend bool operator==(const YazyCell&, const YazyCell&) = default;
};

struct YazyRow {
    YazyCell red, blue;

    const YazyCell& Side(bool isRed) const { return isRed ? red : blue; }
    YazyCell& Side(bool isRed) { return isRed ? red : blue; }
    friend bool operator==(const YazyRow&, const YazyRow&) = default;
};

struct YazyDie {
    int value = 0;
    bool held = false;
    bool rolled = false;

    friend bool operator==(const YazyDie&, const YazyDie&) = default;
};

class YazyGame {
public:
    // A new game: red to move, its first turn not open yet.
    YazyGame() = default;

    // The side to move starts its turn: rolls 0, dice cleared, locking off. Refused when the turn
    // is open already or the game is over.
    std::optional<YazyGame> Open() const;
    // A roll landing the dice that are not held on `values` (by position); held dice stay.
    // Refused unless the turn is open, fewer than three rolls were made and some die is free.
    std::optional<YazyGame> Roll(const Dice& values) const;
    // The dice scored into the mover's free rows; locking allowed. Refused before the turn's
    // first roll.
    std::optional<YazyGame> Score() const;
    // Die `die` held or released. Refused unless the turn is open and the die was rolled in it.
    std::optional<YazyGame> Hold(int die) const;
    // The mover's row `row` locked with its candidate (0 when the dice do not make it); the turn
    // passes to the other side, closed until Open. Refused unless locking is allowed and the row
    // is free for the mover.
    std::optional<YazyGame> Lock(int row) const;

    // The request of the next roll: each die's value when it was rolled and is held, else 0.
    Dice RollRequest() const;
    Dice Values() const;
    // A roll may be made now (the roll button's state).
    bool CanRoll() const;
    // The free row of the blue side with the highest candidate, the later row on a tie (so the
    // last free row when every candidate is 0); -1 when none is free.
    int BestBlueRow() const;

    bool IsRedTurn() const { return m_RedTurn; }
    bool IsOpen() const { return m_Open; }
    bool CanLock() const { return m_CanLock; }
    int RollCount() const { return m_RollCount; }
    // Turns passed so far (one a locked row).
    int Turn() const { return m_Turn; }
    const YazyRow& Row(int row) const { return m_Rows.at(static_cast<std::size_t>(row)); }
    const YazyDie& Die(int die) const { return m_Dice.at(static_cast<std::size_t>(die)); }
    bool AllLocked(bool isRed) const;
    bool AllHeld() const;
    bool IsOver() const { return AllLocked(true) && AllLocked(false); }
    // The total of a side's locked rows.
    int Total(bool isRed) const;
    // Seen from red: Win, Lost or Draw; None while the game goes on.
    hub::GameResult Result() const;

    friend bool operator==(const YazyGame&, const YazyGame&) = default;

private:
    std::array<YazyRow, kRowCount> m_Rows{};
    std::array<YazyDie, kDiceCount> m_Dice{};
    bool m_RedTurn = true;
    bool m_Open = false;
    bool m_CanLock = false;
    int m_RollCount = 0;
    int m_Turn = 0;
};

}  // namespace games::fivedice
