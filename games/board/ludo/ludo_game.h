#pragma once
// LudoGame: one game of two-colour ludo as a value. Each side has four pieces, each at a road
// index (-1 at home, 0..56, 56 finished). Red rolls first. A roll gives a value; the roller's
// pieces that may move with it are those whose index + value stays below 57, and pieces at home
// only on a six (they enter onto road index 0). A six gives another roll, and so does a capture;
// the third six in a row is void and passes the turn (the moves of the two sixes before it stand).
// Landing on an unsafe loop cell sends every piece of the other colour there home. The side that
// brings its fourth piece to 56 wins.
//
// Each side also counts its rolls since its last six; the computer's dice use the counts for the
// forced six, and they carry over from one game to the next (NextGame).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "games/board/ludo/ludo_records.h"
#include "games/board/ludo/ludo_road.h"

namespace games::ludo {

using Pieces = std::array<int, kPiecesPerSide>;

// A piece of either side.
struct PieceRef {
    bool red = true;
    int piece = 0;
    friend bool operator==(const PieceRef&, const PieceRef&) = default;
};

enum class Phase {
    Roll,    // the side to play rolls
    Choose,  // the roll lets some pieces move: one of them is chosen
    Over,    // a side has finished
};

enum class RollOutcome {
    Choose,     // some piece can move
    RollAgain,  // a six with nothing to move: the same side rolls again
    PassTurn,   // nothing to move
    ThirdSix,   // the third six in a row: void, the turn passes
};

struct LudoMove {
    PieceRef mover;
    int from = kHomeIndex;
    int to = 0;
    std::vector<PieceRef> captured;  // sent home, in piece order
    bool extraRoll = false;          // a six or a capture, and the game goes on
    bool gameOver = false;
};

// Rolls since each side's last six.
struct NotSixCounts {
    int red = 0;
    int blue = 0;
    friend bool operator==(const NotSixCounts&, const NotSixCounts&) = default;
};

class LudoGame {
public:
    using NotSixCounts = ludo::NotSixCounts;

    static LudoGame New(NotSixCounts counts = {});
    // A new game keeping this one's counts.
    LudoGame NextGame() const { return New(m_Counts); }
    // A position: the pieces, the side to roll and the counts (tests and restored games).
    static LudoGame At(const Pieces& red, const Pieces& blue, bool redTurn, NotSixCounts counts = {});

    bool IsRedTurn() const { return m_RedTurn; }
    Phase GetPhase() const { return m_Phase; }
    const Pieces& GetPieces(bool red) const { return red ? m_Red : m_Blue; }
    int Index(PieceRef p) const { return GetPieces(p.red)[static_cast<std::size_t>(p.piece)]; }
    int Dice() const { return m_Dice; }  // the last value rolled, 0 before any
    int SixesInRow() const { return m_Sixes; }
    const NotSixCounts& Counts() const { return m_Counts; }
    // The roller's pieces that may move with the dice, in piece order (Choose only).
    const std::vector<int>& Movable() const { return m_Movable; }
    bool CanMove(int piece) const;
    // Pieces of that side at 56.
    int Score(bool red) const;
    // Some piece of either side has left home.
    bool IsPlayed() const;
    // Red won (only when Over).
    bool RedWon() const { return m_Phase == Phase::Over && Score(true) == kPiecesPerSide; }
    // The cell of a piece on the road (nullopt at home).
    std::optional<Cell> CellOf(PieceRef p) const;
    // The pieces on a cell, red first, each in piece order.
    std::vector<PieceRef> PiecesOn(Cell cell) const;
    // The target index of a movable piece with the dice (0 from home).
    int TargetOf(int piece) const;

    struct Rolled;
    // The roller's value (1..6) applied; nullopt unless the side is to roll.
    std::optional<Rolled> Roll(int value) const;
    struct Played;
    // The chosen piece moved; nullopt unless it may move.
    std::optional<Played> Play(int piece) const;

    // The record for the store (the side to roll is this value's, unless `redToRoll` says).
    LudoCache ToCache() const { return ToCache(m_RedTurn); }
    LudoCache ToCache(bool redToRoll) const;
    // The saved position with the side to roll; a list of the wrong length leaves that colour at
    // home. Nullopt (with the fault) when neither list fits, an index lies outside -1..56 or a
    // colour has already finished.
    static std::optional<LudoGame> FromCache(const LudoCache& cache, NotSixCounts counts, std::string* fault);

private:
    void PassTurn();
    Pieces& Side(bool red) { return red ? m_Red : m_Blue; }

    Pieces m_Red{kHomeIndex, kHomeIndex, kHomeIndex, kHomeIndex};
    Pieces m_Blue{kHomeIndex, kHomeIndex, kHomeIndex, kHomeIndex};
    bool m_RedTurn = true;
    Phase m_Phase = Phase::Roll;
    int m_Dice = 0;
    int m_Sixes = 0;
    NotSixCounts m_Counts;
    std::vector<int> m_Movable;
};

struct LudoGame::Rolled {
    LudoGame game;
    RollOutcome outcome;
};

struct LudoGame::Played {
    LudoGame game;
    LudoMove move;
};

}  // namespace games::ludo
