#pragma once
// Sea battle's board geometry, free of the engine: the 7 × 9 grid (x the row, 0 at the bottom of
// the board's own frame; y the column, 0 at its left), the fleet, a ship's cells from its centre
// cell and angle, the half-cell offset of a ship of even length, the cell under a point, the
// cells beside a ship for its turn arrows, and the rectangle a dragged ship's centre may lie in.
//
// A ship's angle is one of 0, 90, 180 and 270 degrees: its cells run toward higher columns (0),
// higher rows (90), lower columns (180) or lower rows (270). Anything else counts as 0.

#include <array>
#include <span>
#include <vector>

#include "hub/base/grid_cell.h"

namespace games::seabattle {

using hub::GridCell;
using hub::kNoCell;

inline constexpr int kRows = 7;
inline constexpr int kCols = 9;
// Every board's fleet, by index: the same lengths on red's, blue's and the computer's boards.
inline constexpr std::array<int, 5> kFleetSizes{2, 3, 3, 4, 5};
inline constexpr int kFleetCount = static_cast<int>(kFleetSizes.size());

// The board map: [x][y], -1 a shot cell, 1 an unshot ship cell, 0 unshot water. During a
// placement 1 marks a taken cell and 0 a free one.
using BoardMap = std::vector<std::vector<int>>;
BoardMap EmptyMap();

// 0, 90, 180 or 270; any other value reads as 0.
int NormalAngle(int angle);
// The angle after a quarter turn counter-clockwise: 270 + 90 is 0.
int TurnedAngle(int angle);
// One step along a ship at `angle`: (0, 1), (1, 0), (0, -1) or (-1, 0).
GridCell StepOf(int angle);

// The index of a ship's centre cell in its cell list: (size - 1) div 2.
constexpr int CenterIndex(int size) { return (size - 1) / 2; }

bool OnBoard(GridCell cell);

// The cells of a ship of `size` with centre cell `centre` at `angle`, first cell first, the start
// clamped so that the whole ship stays on the board; the coordinate across the ship is the
// centre's. A centre off the board is first clamped into it, so no cell ever leaves the grid.
std::vector<GridCell> GetPoints(int size, GridCell centre, int angle);

// The centre cell of a cell list (its entry CenterIndex(size)); kNoCell for an empty list.
GridCell CenterOf(std::span<const GridCell> points);

// How far a ship's drawn centre lies from its centre cell's centre, in world units: a ship of
// even length moves half a cell along its direction. On the red side's board angle 0 adds half a
// cell width to x, 90 half a height to y, 180 and 270 subtract them; the other boards are shown
// turned by half a turn, so their signs are reversed. Zero for odd lengths.
struct Offset {
    float x = 0;
    float y = 0;
};
Offset EvenOffset(int size, int angle, bool red, float cellWidth, float cellHeight);

// A cell's world rectangle, edges included.
struct CellRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool Contains(float x, float y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
};

// The cell under a world point, given each cell's rectangle ([x * kCols + y]). Rows are scanned
// from 0 and columns from 0: in a row the first cell holding the point counts and a later row
// that holds it replaces it, so a point on the edge between two rows belongs to the higher row and
// between two columns to the lower one. A point outside every cell takes the nearest cell (its
// distance to the cell's rectangle), so a snap point never yields (-1, -1).
GridCell CenterCellAt(float x, float y, std::span<const CellRect> cells);

// The cells one step across a ship from its centre cell: left at 90 (x, y + 1), 180 (x + 1, y),
// 270 (x, y - 1), 0 (x - 1, y); right is the opposite neighbour. They may lie off the board.
GridCell LeftArrowPoint(GridCell centre, int angle);
GridCell RightArrowPoint(GridCell centre, int angle);

// The rectangle in which a ship's centre may lie so that the whole ship stays inside the content
// area: its x range shrunk by half the ship's world width at each side, its y range by half the
// height. An area narrower than the ship gives a zero-width range at its middle.
struct ValidRect {
    float xMin = 0, yMin = 0, width = 0, height = 0;
    float xMax() const { return xMin + width; }
    float yMax() const { return yMin + height; }
};
ValidRect GetValidRect(float contentXMin, float contentYMin, float contentXMax, float contentYMax, float shipWidth,
                       float shipHeight);

// Whether a ship at world height `y` has reached its board: always once it has been on it;
// otherwise on the red side's board when y is at most the rectangle's top, on the others when y
// is at least its bottom (red's tray lies above its board, the others' below theirs).
bool ReachedBoard(bool wasInMap, bool red, float y, const ValidRect& rect);

// A point clamped into the rectangle.
Offset ClampInto(float x, float y, const ValidRect& rect);

}  // namespace games::seabattle
