#pragma once
// The ludo board's geometry as plain values: the 15 x 15 cells, the shared loop of 52 cells walked
// clockwise on the screen (bottom arm, left arm, top arm, right arm), the 57-cell road of each
// playing colour (51 loop cells, then the colour's home column ending in the centre block), the
// four safe start cells and the stack layout of pieces sharing a cell. Row 0 is the bottom row,
// column 0 the left column. Free of the engine.

#include <array>
#include <compare>
#include <span>
#include <vector>

namespace games::ludo {

inline constexpr int kGridSize = 15;
inline constexpr int kLoopLength = 52;
inline constexpr int kRoadLength = 57;
inline constexpr int kLastIndex = 56;     // a piece standing here has finished
inline constexpr int kLastLoopIndex = 50; // road indices 0..50 are loop cells, 51..56 the home column
inline constexpr int kHomeIndex = -1;     // not yet on the road
inline constexpr int kPiecesPerSide = 4;
inline constexpr int kMaxStack = 8;       // four of each colour

struct Cell {
    int row = 0;
    int column = 0;

    // The board's cell key.
    int Key() const { return row * 100 + column; }
    friend auto operator<=>(const Cell&, const Cell&) = default;
};

// The 52 loop cells in walking order.
const std::array<Cell, kLoopLength>& LoopCells();
// The 57 road cells of red (from the bottom start) or blue (from the top start).
const std::array<Cell, kRoadLength>& RoadCells(bool red);
// The loop cells from `start` to `end`, both included, walking forward and wrapping after the
// last; empty when `start` is not on the loop.
std::vector<Cell> BasePoints(Cell start, Cell end);
// The four start cells (red, yellow, green, blue) are the only safe cells.
bool IsSafeCell(Cell cell);
// The road indices of the colour whose cells are safe, ascending (0, 13, 26, 39 on both roads).
std::vector<int> SafeRoadIndices(bool red);
// A tile of the cross shows its background; the corner yards and the 3 x 3 centre block do not.
bool IsRoadTile(int row, int column);
bool IsOnGrid(Cell cell);

}  // namespace games::ludo
