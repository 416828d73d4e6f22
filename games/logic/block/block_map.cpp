/*
 * Holds the filled cells and answers three questions about them: whether a shape fits, which lines
 * a piece would complete, and in what order a clear spreads. Set is the one method that changes
 * the map; the rest work on it as it stands, so a drop can be previewed without being placed.
 * CheckAndBlockFullState lists a cell once per line it clears in, and PlanWave uses up that list
 * entry by entry.
 */
#include "games/logic/block/block_map.h"

#include <algorithm>
#include <set>

namespace games::block {
namespace {

bool Contains(const std::vector<Cell>& cells, Cell cell) { return std::find(cells.begin(), cells.end(), cell) != cells.end(); }

// Columns stay below 100, so each board cell has its own code: (3, 7) gives 307.
int Code(Cell cell) { return cell.row * 100 + cell.column; }

}  // namespace

void BlockMap::Set(Cell cell, bool filled) {
    // Index does not check its range: (0, 9) would give 9, which is cell (1, 0).
    if (!OnBoard(cell) || Disabled(cell)) return;
    m_Cells[Index(cell)] = filled;
}

bool BlockMap::Empty() const { return std::none_of(m_Cells.begin(), m_Cells.end(), [](bool b) { return b; }); }

bool BlockMap::CheckCanPutMap(const Shape& shape, Offset anchor, Cell target) const {
    if (target.IsNone()) return false;
    return std::all_of(shape.begin(), shape.end(), [&](Offset offset) {
        const Cell cell = Cover(target, anchor, offset);
        // Filled answers false off the board, so the OnBoard test is what refuses a piece that
        // hangs over the edge.
        return OnBoard(cell) && !Disabled(cell) && !Filled(cell);
    });
}

bool BlockMap::CheckCanPutMap(const Shape& shape) const {
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            for (Offset anchor : shape) {
                if (CheckCanPutMap(shape, anchor, {row, column})) return true;
            }
        }
    }
    return false;
}

bool BlockMap::CheckCanPutHolder(const Shape& shape) const {
    if (shape.empty()) return false;
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            // Skipping filled targets loses no placement, since the anchor cell itself would have
            // to lie there.
            if (Filled({row, column})) continue;
            for (Offset anchor : shape) {
                if (CheckCanPutMap(shape, anchor, {row, column})) return true;
            }
        }
    }
    return false;
}

bool BlockMap::LineFilled(Cell cell, const std::vector<Cell>& piece) const {
    return Filled(cell) || Contains(piece, cell) || Disabled(cell);
}

ClearSet BlockMap::CheckAndBlockFullState(const std::vector<Cell>& piece) const {
    ClearSet result;
    std::set<int> codes;
    // The cells of a cleared line that hold a piece or map cell (disabled ones hold none).
    const auto add = [&](Cell cell, bool addCode) {
        // Counted before the filled test, so a Hard row through the centre scores nine codes while
        // giving only six removes.
        if (addCode) codes.insert(Code(cell));
        if (Filled(cell) || Contains(piece, cell)) result.removes.push_back(cell);
    };
    // Rows, columns and boxes are all judged against the same unchanged map, so lines that cross
    // clear together. Row 0 with column 0 gives 18 entries but 17 codes, as (0, 0) is shared.
    for (int row = 0; row < kSize; ++row) {
        bool full = true;
        for (int column = 0; column < kSize && full; ++column) full = LineFilled({row, column}, piece);
        if (!full) continue;
        for (int column = 0; column < kSize; ++column) add({row, column}, true);
    }
    for (int column = 0; column < kSize; ++column) {
        bool full = true;
        for (int row = 0; row < kSize && full; ++row) full = LineFilled({row, column}, piece);
        if (!full) continue;
        for (int row = 0; row < kSize; ++row) add({row, column}, true);
    }
    for (int top = 0; top < kSize; top += kBox) {
        for (int left = 0; left < kSize; left += kBox) {
            bool full = true;
            for (int r = top; r < top + kBox && full; ++r) {
                // Disabled cells do not count here, unlike in LineFilled, so the Hard centre box
                // is never full.
                for (int c = left; c < left + kBox && full; ++c) full = Filled({r, c}) || Contains(piece, {r, c});
            }
            if (!full) continue;
            for (int r = top; r < top + kBox; ++r) {
                // Boxes add entries but no codes: they raise the entry count behind the bonus, not
                // baseAddScore.
                for (int c = left; c < left + kBox; ++c) add({r, c}, false);
            }
        }
    }
    result.baseAddScore = static_cast<int>(codes.size());
    return result;
}

WavePlan BlockMap::PlanWave(const std::vector<Cell>& placed, std::vector<Cell> removes) const {
    WavePlan plan;
    std::vector<Cell> frontier;
    for (Cell cell : placed) {
        if (Contains(removes, cell)) frontier.push_back(cell);
    }
    float delay = 0;
    for (int wave = 0; wave < kMaxWaves && !removes.empty(); ++wave) {
        // Each look takes one entry, and a cell has at most three (row, column, box), so four
        // looks on the spot use up all the entries of a placed cell.
        static constexpr Offset kFirst[] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
        // (column, row) steps: right, left, down a row, up a row.
        static constexpr Offset kLater[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        const Offset* steps = wave == 0 ? kFirst : kLater;
        std::vector<Cell> next;
        bool found = false;
        for (Cell from : frontier) {
            for (int i = 0; i < 4; ++i) {
                const Cell at{from.row + steps[i].y, from.column + steps[i].x};
                const auto entry = std::find(removes.begin(), removes.end(), at);
                if (entry != removes.end()) {
                    // `removes` is the method's own copy, so the caller's list stays whole.
                    // Entries the wave does not reach get no hit, and kMaxWaves ends the loop.
                    removes.erase(entry);
                    plan.hits.push_back({at, delay});
                    next.push_back(at);
                    found = true;
                } else if (Disabled(at)) {
                    next.push_back(at);
                }
            }
        }
        frontier = std::move(next);
        // With (4, 2) placed and row 4 cleared in Hard, (4, 1) is hit at 0.05 s and (4, 0) at 0.10
        // s. The next wave only crosses the centre and adds no delay, so (4, 6) follows at 0.15 s.
        if (found) delay += kWaveStep;
    }
    plan.finalDelay = delay;
    return plan;
}

}  // namespace games::block
