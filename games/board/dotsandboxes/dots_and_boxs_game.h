#pragma once
// One game of dots and boxes as a value: which of the 60 lines are drawn, who owns each of the 25
// boxes, the side to move, the scores and what the last line did. A state is never changed in
// place: Draw returns the next one, so the board keeps one value and replaces it on every line.
//
// Red moves first. A line that closes boxes scores each of them for the mover, who moves again;
// a line that closes none passes the turn. The game is over when all 25 boxes are scored; with an
// odd number of boxes there is no tie.

#include <array>
#include <optional>
#include <vector>

#include "games/board/dotsandboxes/dots_and_boxs_geometry.h"

namespace games::dotsandboxes {

enum class Side { None, Red, Blue };

class DotsAndBoxsGame {
public:
    // A new game: nothing drawn, red to move.
    DotsAndBoxsGame() = default;

    // The state after the side to move draws line `line` (its number, see AllLines). Refused
    // (nullopt) for a number off the grid, a drawn line or a game that is over.
    std::optional<DotsAndBoxsGame> Draw(int line) const;

    bool IsDrawn(int line) const { return m_Drawn[static_cast<std::size_t>(line)]; }
    // The drawn lines of box `box`, 0 to 4.
    int DrawnCount(int box) const;
    Side Owner(int box) const { return m_Owners[static_cast<std::size_t>(box)]; }
    bool IsFull(int box) const { return Owner(box) != Side::None; }

    bool IsRedTurn() const { return m_RedTurn; }
    int RedScore() const { return m_RedScore; }
    int BlueScore() const { return m_BlueScore; }
    bool IsOver() const { return m_RedScore + m_BlueScore == kBoxCount; }
    // The result seen from red, once the game is over.
    bool RedWins() const { return m_RedScore > m_BlueScore; }

    // The last line drawn, -1 before the first.
    int LastLine() const { return m_LastLine; }
    // The side that drew it (None before the first line).
    Side LastMover() const { return m_LastMover; }
    // The boxes it closed, in box order (none, one or two).
    const std::vector<int>& LastScored() const { return m_LastScored; }
    int DrawnLineCount() const;

    // The undrawn lines of every box that is not full and has exactly `count` drawn lines: boxes in
    // number order, each box's lines in its order, each line once even when two such boxes share it.
    std::vector<int> CardLinesWithCount(int count) const;
    // Every undrawn line, in line order.
    std::vector<int> EmptyLines() const;

private:
    std::array<bool, kLineCount> m_Drawn{};
    std::array<Side, kBoxCount> m_Owners{};
    bool m_RedTurn = true;
    int m_RedScore = 0;
    int m_BlueScore = 0;
    int m_LastLine = -1;
    Side m_LastMover = Side::None;
    std::vector<int> m_LastScored;
};

}  // namespace games::dotsandboxes
