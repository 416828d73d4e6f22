/*
 * Does the grid arithmetic for placing ships: the cells a ship covers, its centre, the cell under
 * a point and the limits for dragging. In a GridCell x is the row and y the column. Angles pass
 * through NormalAngle first, so the functions agree on four directions, and GetPoints and CenterOf
 * share CenterIndex so that both mean the same cell by a ship's centre. The functions keep no
 * state.
 */
#include "games/versus/seabattle/sea_battle_geometry.h"

#include <algorithm>
#include <limits>

namespace games::seabattle {

BoardMap EmptyMap() { return BoardMap(kRows, std::vector<int>(kCols, 0)); }

// Only the exact values 90, 180 and 270 survive; 360, -90 or 45 all become 0.
int NormalAngle(int angle) {
    switch (angle) {
        case 90:
        case 180:
        case 270:
            return angle;
        default:
            return 0;
    }
}

// 270 gives 360 % 360 = 0, which closes the circle.
int TurnedAngle(int angle) { return (NormalAngle(angle) + 90) % 360; }

GridCell StepOf(int angle) {
    switch (NormalAngle(angle)) {
        case 90:
            return {1, 0};
        case 180:
            return {0, -1};
        case 270:
            return {-1, 0};
        default:
            return {0, 1};
    }
}

bool OnBoard(GridCell cell) { return cell.x >= 0 && cell.x < kRows && cell.y >= 0 && cell.y < kCols; }

// Lists the ship's cells from its first cell onward, sliding the whole ship inwards when it would
// stick out, so the centre can differ from the one asked for. With size 3 at angle 180 the start
// column is at least 2, and the cells at the edge are columns 2, 1, 0. The size must not exceed
// the board's side, or no start cell fits.
std::vector<GridCell> GetPoints(int size, GridCell centre, int angle) {
    std::vector<GridCell> cells;
    if (size <= 0) return cells;
    const int cx = std::clamp(centre.x, 0, kRows - 1);
    const int cy = std::clamp(centre.y, 0, kCols - 1);
    const int e = CenterIndex(size);
    const GridCell step = StepOf(angle);
    GridCell start{cx, cy};
    switch (NormalAngle(angle)) {
        case 90:
            start.x = std::min(std::max(cx - e, 0), kRows - size);
            break;
        case 180:
            start.y = std::max(std::min(cy + e, kCols - 1), size - 1);
            break;
        case 270:
            start.x = std::max(std::min(cx + e, kRows - 1), size - 1);
            break;
        default:
            start.y = std::min(std::max(cy - e, 0), kCols - size);
            break;
    }
    for (int k = 0; k < size; ++k) cells.push_back({start.x + step.x * k, start.y + step.y * k});
    return cells;
}

GridCell CenterOf(std::span<const GridCell> points) {
    if (points.empty()) return kNoCell;
    return points[static_cast<std::size_t>(CenterIndex(static_cast<int>(points.size())))];
}

// An even ship has no middle cell, so it is shifted by half a cell along its length. For red with
// size 4, angle 0 and cells 80 wide this gives {40, 0}, and for blue {-40, 0}.
Offset EvenOffset(int size, int angle, bool red, float cellWidth, float cellHeight) {
    if (size % 2 != 0) return {};
    const float sign = red ? 1.0f : -1.0f;
    switch (NormalAngle(angle)) {
        case 90:
            return {0, sign * cellHeight / 2};
        case 180:
            return {-sign * cellWidth / 2, 0};
        case 270:
            return {0, -sign * cellHeight / 2};
        default:
            return {sign * cellWidth / 2, 0};
    }
}

GridCell CenterCellAt(float x, float y, std::span<const CellRect> cells) {
    if (cells.size() < static_cast<std::size_t>(kRows * kCols)) return kNoCell;
    GridCell found = kNoCell;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            if (cells[static_cast<std::size_t>(r * kCols + c)].Contains(x, y)) {
                found = {r, c};
                // Leaves the inner loop only, so if cells of two rows contain the point, the later
                // row wins.
                break;
            }
        }
    }
    if (found.IsValid()) return found;
    float best = std::numeric_limits<float>::max();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const CellRect& rect = cells[static_cast<std::size_t>(r * kCols + c)];
            // Zero inside the cell's span, otherwise the gap to the nearer edge: for a span of 10
            // to 20, x = 25 gives max(-15, 0, 5) = 5.
            const float dx = std::max({rect.xMin - x, 0.0f, x - rect.xMax});
            const float dy = std::max({rect.yMin - y, 0.0f, y - rect.yMax});
            const float d = dx * dx + dy * dy;
            // Squared distances are enough for comparing, and on a tie the earlier cell stays.
            if (d < best) best = d, found = {r, c};
        }
    }
    return found;
}

// There is no bounds check, so the result can lie off the board for a centre at the edge.
GridCell LeftArrowPoint(GridCell centre, int angle) {
    switch (NormalAngle(angle)) {
        case 90:
            return {centre.x, centre.y + 1};
        case 180:
            return {centre.x + 1, centre.y};
        case 270:
            return {centre.x, centre.y - 1};
        default:
            return {centre.x - 1, centre.y};
    }
}

// Mirrors the left point through the centre: centre (4, 4) with left (3, 4) gives (5, 4).
GridCell RightArrowPoint(GridCell centre, int angle) {
    const GridCell left = LeftArrowPoint(centre, angle);
    return {2 * centre.x - left.x, 2 * centre.y - left.y};
}

ValidRect GetValidRect(float contentXMin, float contentYMin, float contentXMax, float contentYMax, float shipWidth,
                       float shipHeight) {
    float x0 = contentXMin + shipWidth / 2, x1 = contentXMax - shipWidth / 2;
    float y0 = contentYMin + shipHeight / 2, y1 = contentYMax - shipHeight / 2;
    // A ship wider than the content would turn the range inside out, so it shrinks to the
    // midpoint. This keeps the lower bound from passing the upper one, which std::clamp in
    // ClampInto requires.
    if (x1 < x0) x0 = x1 = (contentXMin + contentXMax) / 2;
    if (y1 < y0) y0 = y1 = (contentYMin + contentYMax) / 2;
    return {x0, y0, x1 - x0, y1 - y0};
}

// Once true it stays true when the caller passes the earlier result back in. Before that, red must
// come down to the upper limit and blue up to the lower one.
bool ReachedBoard(bool wasInMap, bool red, float y, const ValidRect& rect) {
    if (wasInMap) return true;
    return red ? y <= rect.yMax() : y >= rect.yMin;
}

Offset ClampInto(float x, float y, const ValidRect& rect) {
    return {std::clamp(x, rect.xMin, rect.xMax()), std::clamp(y, rect.yMin, rect.yMax())};
}

}  // namespace games::seabattle
