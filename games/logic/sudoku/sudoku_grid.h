#pragma once
// The 9 x 9 grids of sudoku, indexed [row][column] from 0; 0 marks an empty cell, 1 to 9 are
// digits. The box of (r, c) holds rows r / 3 * 3 to + 2 and columns c / 3 * 3 to + 2.

#include <array>
#include <bitset>
#include <string>
#include <vector>

namespace games::sudoku {

inline constexpr int kSize = 9;
inline constexpr int kBox = 3;

using Grid = std::array<std::array<int, kSize>, kSize>;

// A cell: x the row, y the column.
struct Position {
    int x = -1;
    int y = -1;

    bool OnBoard() const { return x >= 0 && x < kSize && y >= 0 && y < kSize; }
    friend bool operator==(const Position&, const Position&) = default;
};

inline int BoxOf(int row, int column) { return row / kBox * kBox + column / kBox; }
inline bool SameUnit(Position a, Position b) { return a.x == b.x || a.y == b.y || BoxOf(a.x, a.y) == BoxOf(b.x, b.y); }

// Every cell holds 1 to 9 and every row, column and box holds each digit once.
bool IsSolution(const Grid& grid);

// The number of ways to fill the empty cells of `grid` into a solution, counted up to `limit`
// (the count stops there): 0 for a grid whose givens already clash or cannot be completed.
// A grid with cells outside 0 to 9 has none.
int CountSolutions(const Grid& grid, int limit = 2);

// `solution` solves `puzzle` and no other grid does: the same answer as CountSolutions(puzzle)
// == 1 for a puzzle of that solution, found sooner, since the search tries the solution's digit
// last and stops at the first grid that differs from it.
bool HasOnlySolution(const Grid& puzzle, const Grid& solution);

// A set of cells, bit row * 9 + column.
using CellSet = std::bitset<kSize * kSize>;

// Sets of cells of which a puzzle of `solution` must give at least one: for two digits, the cells
// holding either of them fall into groups that can swap the two digits among themselves and still
// solve every row, column and box; a puzzle that clears a whole group has a second solution.
std::vector<CellSet> TwoDigitSwaps(const Grid& solution);

// 81 characters, row by row, "." for an empty cell (the usual one-line form of solvers).
std::string ToLine(const Grid& grid);

}  // namespace games::sudoku
