#pragma once
// The eight lines of the board in the order the win test visits them: rows x = 0, 1, 2 (a row is
// the three cells that share x), columns y = 0, 1, 2, the left diagonal (0,0)-(2,2) and the right
// diagonal (0,2)-(2,0). cells[1] is the middle cell of each line.

#include "games/board/tictactoe/board_map.h"

#include <array>

namespace games::tictactoe {

enum LineType : int {
    LineTypeRow = 1,
    LineTypeColumn = 2,
    LineTypeLeftDiagonal = 3,
    LineTypeRightDiagonal = 4,
};

struct BoardLine {
    std::array<Cell, 3> cells;
    LineType type;
};

inline constexpr std::array<BoardLine, 8> kBoardLines{{
    {{{{0, 0}, {0, 1}, {0, 2}}}, LineTypeRow},
    {{{{1, 0}, {1, 1}, {1, 2}}}, LineTypeRow},
    {{{{2, 0}, {2, 1}, {2, 2}}}, LineTypeRow},
    {{{{0, 0}, {1, 0}, {2, 0}}}, LineTypeColumn},
    {{{{0, 1}, {1, 1}, {2, 1}}}, LineTypeColumn},
    {{{{0, 2}, {1, 2}, {2, 2}}}, LineTypeColumn},
    {{{{0, 0}, {1, 1}, {2, 2}}}, LineTypeLeftDiagonal},
    {{{{0, 2}, {1, 1}, {2, 0}}}, LineTypeRightDiagonal},
}};

constexpr bool Contains(const BoardLine& line, Cell cell) {
    for (const Cell& c : line.cells)
        if (c == cell) return true;
    return false;
}

}  // namespace games::tictactoe
