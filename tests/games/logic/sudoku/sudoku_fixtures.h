#pragma once
// Grids for the sudoku tests. kTwoSolutions passes every check of a puzzle but the last: it has
// exactly two solutions, kSolution and the one with 4 and 5 swapped in cells (0, 1), (0, 8),
// (1, 1) and (1, 8). With (1, 8) given it has one.

#include "games/logic/sudoku/sudoku_grid.h"

namespace games::sudoku::test {

inline constexpr Grid kSolution = {{
    {2, 4, 9, 3, 6, 8, 7, 1, 5},
    {3, 5, 6, 9, 7, 1, 8, 2, 4},
    {7, 8, 1, 5, 4, 2, 6, 3, 9},
    {5, 1, 2, 7, 8, 3, 4, 9, 6},
    {8, 7, 4, 6, 2, 9, 1, 5, 3},
    {6, 9, 3, 1, 5, 4, 2, 7, 8},
    {9, 6, 7, 4, 1, 5, 3, 8, 2},
    {4, 2, 5, 8, 3, 7, 9, 6, 1},
    {1, 3, 8, 2, 9, 6, 5, 4, 7},
}};

inline constexpr Grid kTwoSolutions = {{
    {0, 0, 9, 0, 0, 0, 7, 0, 0},
    {0, 0, 6, 9, 0, 1, 8, 2, 0},
    {7, 8, 1, 5, 4, 0, 6, 3, 0},
    {5, 1, 0, 7, 8, 3, 0, 9, 0},
    {8, 7, 0, 6, 2, 9, 1, 5, 0},
    {0, 0, 0, 1, 0, 0, 2, 7, 0},
    {9, 6, 7, 4, 1, 0, 0, 8, 2},
    {4, 2, 5, 8, 3, 7, 9, 0, 1},
    {0, 3, 8, 0, 9, 0, 5, 4, 0},
}};

// kSolution with the cells of `open` cleared.
inline Grid Clear(std::initializer_list<Position> open, Grid grid = kSolution) {
    for (Position p : open) grid[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)] = 0;
    return grid;
}

}  // namespace games::sudoku::test
