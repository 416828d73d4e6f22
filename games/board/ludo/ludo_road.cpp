/*
 * Computes the board's geometry from one hand-laid loop of 52 cells. Each colour's road is a
 * stretch of that loop cut out by BasePoints, followed by six cells of its home column; the safe
 * indices are then found by scanning the road. The tables are built on first use and shared by
 * reference afterwards.
 */
#include "games/board/ludo/ludo_road.h"

#include <algorithm>

namespace games::ludo {
namespace {

// The runs must add up to exactly 52 cells, since n is not checked against the array: four arms of
// 12 cells in two runs of six, plus the four single cells at their tips.
std::array<Cell, kLoopLength> MakeLoop() {
    std::array<Cell, kLoopLength> loop{};
    int n = 0;
    for (int r = 0; r <= 5; ++r) loop[n++] = {r, 6};    // up column 6
    for (int c = 5; c >= 0; --c) loop[n++] = {6, c};    // left along row 6
    loop[n++] = {7, 0};                                 // up
    for (int c = 0; c <= 5; ++c) loop[n++] = {8, c};    // right along row 8
    for (int r = 9; r <= 14; ++r) loop[n++] = {r, 6};   // up column 6
    loop[n++] = {14, 7};                                // right
    for (int r = 14; r >= 9; --r) loop[n++] = {r, 8};   // down column 8
    for (int c = 9; c <= 14; ++c) loop[n++] = {8, c};   // right along row 8
    loop[n++] = {7, 14};                                // down
    for (int c = 14; c >= 9; --c) loop[n++] = {6, c};   // left along row 6
    for (int r = 5; r >= 0; --r) loop[n++] = {r, 8};    // down column 8
    loop[n++] = {0, 7};                                 // left
    return loop;
}

std::array<Cell, kRoadLength> MakeRoad(bool red) {
    std::array<Cell, kRoadLength> road{};
    // Red runs from loop index 1 to 51 and blue from 27 round to 25, which is 51 cells each. The
    // one cell left out lies just before the start: (0, 6) for red and (14, 8) for blue.
    const std::vector<Cell> loop = red ? BasePoints({1, 6}, {0, 7}) : BasePoints({13, 8}, {14, 7});
    std::copy(loop.begin(), loop.end(), road.begin());
    // Red climbs from (1, 7) to (6, 7) and blue descends from (13, 7) to (8, 7), filling road
    // indices 51 to 56.
    for (int k = 0; k < 6; ++k) road[kLastLoopIndex + 1 + k] = red ? Cell{1 + k, 7} : Cell{13 - k, 7};
    return road;
}

}  // namespace

const std::array<Cell, kLoopLength>& LoopCells() {
    static const std::array<Cell, kLoopLength> loop = MakeLoop();
    return loop;
}

const std::array<Cell, kRoadLength>& RoadCells(bool red) {
    static const std::array<Cell, kRoadLength> redRoad = MakeRoad(true);
    static const std::array<Cell, kRoadLength> blueRoad = MakeRoad(false);
    return red ? redRoad : blueRoad;
}

std::vector<Cell> BasePoints(Cell start, Cell end) {
    const auto& loop = LoopCells();
    const auto first = std::find(loop.begin(), loop.end(), start);
    std::vector<Cell> out;
    if (first == loop.end()) return out;
    // The size limit ends the walk after one full round when the end cell is not on the loop.
    // Equal start and end give a single cell.
    for (auto i = static_cast<std::size_t>(first - loop.begin()); out.size() < loop.size(); i = (i + 1) % loop.size()) {
        out.push_back(loop[i]);
        if (loop[i] == end) break;
    }
    return out;
}

bool IsSafeCell(Cell cell) {
    return cell == Cell{1, 6} || cell == Cell{6, 13} || cell == Cell{8, 1} || cell == Cell{13, 8};
}

std::vector<int> SafeRoadIndices(bool red) {
    std::vector<int> out;
    const auto& road = RoadCells(red);
    for (int i = 0; i < kRoadLength; ++i) {
        if (IsSafeCell(road[static_cast<std::size_t>(i)])) out.push_back(i);
    }
    return out;
}

bool IsRoadTile(int row, int column) {
    const bool rowInCross = row >= 6 && row <= 8;
    const bool columnInCross = column >= 6 && column <= 8;
    // Leaves 72 tiles: 81 in the cross less the 9 of the centre. The last road cell of each colour
    // lies in that centre, so it counts as no road tile.
    return (rowInCross || columnInCross) && !(rowInCross && columnInCross);
}

bool IsOnGrid(Cell cell) { return cell.row >= 0 && cell.row < kGridSize && cell.column >= 0 && cell.column < kGridSize; }

}  // namespace games::ludo
