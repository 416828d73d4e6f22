#pragma once
// One round of hidden ghosts as a value: the board's contents, the cells tapped so far, the taps
// made and the hits among them. Tap returns the next state, so the board component keeps one value
// and replaces it on each accepted tap.
//
// A round allows as many taps as it hides ghosts: a miss uses a tap too. It is over after the last
// allowed tap and won only when every tap hit. Cells are (row, column), row 0 at the bottom; the
// contents are stored row by row, cell (r, c) at r × col + c.

#include <optional>
#include <string>
#include <vector>

#include "games/common/random_draw.h"
#include "games/levels/hiddenghosts/hidden_ghosts_configs.h"

namespace games::hiddenghosts {

// What a cell hides: the ghost id (1 to the round's ghost count, 0 for none) and whether it is a
// ghost.
struct TupleIntBool {
    int intValue = 0;
    bool boolValue = false;
    friend bool operator==(const TupleIntBool&, const TupleIntBool&) = default;
};

// (maxCount − ghostCount) empty cells followed by the ghosts 1 .. ghostCount, shuffled. No empty
// cells when maxCount is not above ghostCount.
std::vector<TupleIntBool> GenerateRandomList(int maxCount, int ghostCount, RandomDraw& random);

// The picture of a ghost: "img_ghosts<id>" for ids 1 to 5, one of those five drawn anew for a
// larger id; empty for id 0 (no picture).
std::string GhostSpriteName(int id, RandomDraw& random);
inline constexpr const char* kMissSpriteName = "img_ghosts6";

class HiddenGhostsRound {
public:
    enum class Outcome { None, Hit, Miss };

    HiddenGhostsRound() = default;
    // A round of `config` whose cells hide `contents` (row by row; missing entries are empty).
    HiddenGhostsRound(const HiddenGhostsConfig& config, std::vector<TupleIntBool> contents);

    // The state after a tap on (row, col); nullopt, using no tap, for a cell off the board, a cell
    // tapped already, or a round that is over.
    std::optional<HiddenGhostsRound> Tap(int row, int col) const;

    const HiddenGhostsConfig& Config() const { return m_Config; }
    bool OnBoard(int row, int col) const { return row >= 0 && col >= 0 && row < m_Config.row && col < m_Config.col; }
    // The content of an on-board cell.
    const TupleIntBool& Content(int row, int col) const { return m_Contents[Index(row, col)]; }
    bool IsTapped(int row, int col) const { return m_Tapped[Index(row, col)]; }

    int FindTimes() const { return m_FindTimes; }
    int CorrectTimes() const { return m_CorrectTimes; }
    // Taps the round still allows.
    int TapsLeft() const { return m_Config.ghost - m_FindTimes; }
    bool IsOver() const { return m_FindTimes >= m_Config.ghost; }
    bool IsWon() const { return IsOver() && m_CorrectTimes >= m_Config.ghost; }
    // What the last accepted tap found.
    Outcome LastOutcome() const { return m_Last; }
    // Points of the hits so far.
    int Points() const { return m_CorrectTimes * m_Config.score; }
    // The ghost cells not tapped, row by row: what a lost round shows at its end.
    std::vector<std::pair<int, int>> UnfoundGhosts() const;

private:
    std::size_t Index(int row, int col) const { return static_cast<std::size_t>(row * m_Config.col + col); }

    HiddenGhostsConfig m_Config;
    std::vector<TupleIntBool> m_Contents;
    std::vector<bool> m_Tapped;
    int m_FindTimes = 0;
    int m_CorrectTimes = 0;
    Outcome m_Last = Outcome::None;
};

}  // namespace games::hiddenghosts
