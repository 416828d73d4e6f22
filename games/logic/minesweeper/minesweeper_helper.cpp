/*
 * Lays mines with running neighbour counts, plans the flood that opens a region, and picks the
 * board size, on plain grids with no state kept between calls. The flood depends on right counts:
 * past its start cell it spreads only from cells numbered 0. Neighbour lookups go through OnGrid,
 * so edge cells need no special case.
 */
#include "games/logic/minesweeper/minesweeper_helper.h"

#include <algorithm>

namespace games::minesweeper {
namespace {

// The row is tested first, so grid[row] is read only for a row that exists; the column is then
// held against that row's own length.
template <class Grid>
bool OnGrid(const Grid& grid, int row, int column) {
    return row >= 0 && row < static_cast<int>(grid.size()) && column >= 0 &&
           column < static_cast<int>(grid[static_cast<std::size_t>(row)].size());
}

}  // namespace

MinesweeperConfig MinesweeperHelper::ConfigOf(hub::GameDifficulty difficulty, MinesweeperConfig current) {
    switch (difficulty) {
    case hub::GameDifficulty::Easy: return {8, 8, 8};
    case hub::GameDifficulty::Medium: return {10, 9, 15};
    case hub::GameDifficulty::Hard: return {14, 9, 27};
    default: return current;
    }
}

NumberGrid MinesweeperHelper::GenerateMinesweeperMap(int columns, int rows, int mines, RandomDraw& random) {
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    NumberGrid map(static_cast<std::size_t>(rows), std::vector<int>(static_cast<std::size_t>(columns), 0));
    // On a board without cells this is 0 or less, so the loop never asks Range for an empty span.
    const int count = std::min(mines, rows * columns);
    for (int laid = 0; laid < count;) {
        const int row = random.Range(0, rows);
        const int column = random.Range(0, columns);
        int& cell = map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        if (cell == kMine) continue;
        // Overwrites the count gathered so far: with mines at (0, 0) and then (0, 1), the cell (0,
        // 1) goes 0, 1, -1, while (1, 0) ends at 2.
        cell = kMine;
        ++laid;
        for (const Cell offset : kNeighbours) {
            const int r = row + offset.x, c = column + offset.y;
            if (!OnGrid(map, r, c)) continue;
            int& neighbour = map[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (neighbour != kMine) ++neighbour;
        }
    }
    return map;
}

// On a 3 × 3 board with its mine at (2, 2), a start at (0, 0) gives ring 1 as (0, 1), (1, 0), (1,
// 1) and ring 2 as (0, 2), (1, 2), (2, 0), (2, 1).
Rings MinesweeperHelper::GetOpenedMap(const CellGrid& cells, int row, int column) {
    Rings rings;
    if (!OnGrid(cells, row, column)) return rings;
    std::vector<std::vector<bool>> met;
    for (const auto& cellsOfRow : cells) met.emplace_back(cellsOfRow.size(), false);
    met[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = true;
    rings.push_back({{row, column}});
    bool first = true;
    while (true) {
        std::vector<Cell> next;
        bool anyEmpty = false;
        for (const Cell from : rings.back()) {
            if (!first && !GetNextItem(cells, from.x, from.y)->IsEmpty()) continue;
            for (const Cell offset : kNeighbours) {
                const int r = from.x + offset.x, c = from.y + offset.y;
                const MineCell* cell = GetNextItem(cells, r, c);
                if (!cell) continue;
                std::vector<bool>::reference seen = met[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                if (seen) continue;
                // Marked even if the next test turns the cell down, so no cell joins two rings.
                seen = true;
                if (cell->IsOpened() || cell->IsFlag()) continue;
                next.push_back({r, c});
                anyEmpty = anyEmpty || cell->IsEmpty();
            }
        }
        first = false;
        if (next.empty()) break;
        rings.push_back(std::move(next));
        if (!anyEmpty) break;
    }
    return rings;
}

const MineCell* MinesweeperHelper::GetNextItem(const CellGrid& cells, int row, int column) {
    if (!OnGrid(cells, row, column)) return nullptr;
    return &cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// Looks at the mines themselves and not at the stored number, so it also works for a cell that is
// a mine.
int MinesweeperHelper::CountNeighbourMines(const NumberGrid& numbers, int row, int column) {
    int count = 0;
    for (const Cell offset : kNeighbours) {
        const int r = row + offset.x, c = column + offset.y;
        if (OnGrid(numbers, r, c) && numbers[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == kMine) ++count;
    }
    return count;
}

}  // namespace games::minesweeper
