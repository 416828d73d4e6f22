#pragma once
// The 2048 board as numbers: 4 rows of 4 values indexed [row][column], row 0 at the bottom and
// column 0 at the left; 0 is an empty cell, any other value a tile (2, 4, 8, ...). Cells are
// hub::GridCell pairs (x the row, y the column). The four slide directions keep the game's own
// numbers, which saved games and analytics never see but the board's constants do.

#include <array>

#include "hub/base/grid_cell.h"

namespace games::game2048 {

inline constexpr int kSize = 4;
// The largest tile a board can hold (and a saved game may name).
inline constexpr int kLargestTile = 131072;

using NumberMap = std::array<std::array<int, kSize>, kSize>;
using Cell = hub::GridCell;

inline constexpr int MOVE_UP = 1;     // towards row 3
inline constexpr int MOVE_DOWN = 2;   // towards row 0
inline constexpr int MOVE_LEFT = 3;   // towards column 0
inline constexpr int MOVE_RIGHT = 4;  // towards column 3

inline constexpr bool OnBoard(int row, int column) {
    return row >= 0 && row < kSize && column >= 0 && column < kSize;
}

// A value a cell may show: 0 or a power of two from 2 up to kLargestTile.
inline constexpr bool IsTileValue(int value) {
    return value == 0 || (value >= 2 && value <= kLargestTile && (value & (value - 1)) == 0);
}

// The four cells with row 1 or 2 and column 1 or 2; the other twelve are edge cells.
inline constexpr bool IsInnerCell(Cell cell) { return cell.x >= 1 && cell.x <= 2 && cell.y >= 1 && cell.y <= 2; }

}  // namespace games::game2048
