/*
 * Checks and solves grids with one 16-bit mask of used digits per row, column and box.
 * CountSolutions and HasOnlySolution both go through RunSearch, which loads the givens into a
 * Search, turns away clashing grids and starts the recursion; they differ in whether a known
 * solution is passed, which makes the search count only other grids. TwoDigitSwaps needs no
 * search: it groups linked cells of a finished solution.
 */
#include "games/logic/sudoku/sudoku_grid.h"

#include <bit>
#include <cstdint>

namespace games::sudoku {

namespace {

constexpr std::uint16_t kAllDigits = 0x3FE;  // bits 1 to 9

// Candidate masks per row, column and box, and the empty cells still to fill.
struct Search {
    // Bit d is set while digit d stands in the unit; Free turns these used digits into candidates.
    std::array<std::uint16_t, kSize> rows{};
    std::array<std::uint16_t, kSize> columns{};
    std::array<std::uint16_t, kSize> boxes{};
    // Entries before the current depth are filled on this path, the ones from it on are still
    // open.
    std::array<std::uint8_t, kSize * kSize> empty{};
    int emptyCount = 0;
    int found = 0;
    int limit = 2;
    const Grid* known = nullptr;  // when set: stop at the first solution that differs from it
    int deviations = 0;           // cells on the current path that differ from `known`

    // With 1 and 2 in the row, 3 in the column and 4 in the box the union is 0x01E, which leaves
    // 0x3E0, the digits 5 to 9.
    std::uint16_t Free(int cell) const {
        const int r = cell / kSize;
        const int c = cell % kSize;
        return static_cast<std::uint16_t>(kAllDigits & ~(rows[r] | columns[c] | boxes[BoxOf(r, c)]));
    }

    // Depth-first, always on the empty cell with the fewest candidates.
    void Run(int depth) {
        if (depth == emptyCount) {
            // Without deviations the path has rebuilt the known solution itself, which must not
            // count as another one.
            if (!known || deviations > 0) ++found;
            return;
        }
        int best = depth;
        std::uint16_t bestFree = Free(empty[depth]);
        int bestCount = std::popcount(bestFree);
        // A cell with one candidate or none cannot be beaten in a useful way, so the scan stops
        // there.
        for (int i = depth + 1; i < emptyCount && bestCount > 1; ++i) {
            const std::uint16_t free = Free(empty[i]);
            const int count = std::popcount(free);
            if (count < bestCount) {
                best = i;
                bestFree = free;
                bestCount = count;
            }
        }
        // An open cell without candidates makes the path a dead end. Nothing has been changed yet,
        // so there is nothing to restore.
        if (bestCount == 0) return;
        // The chosen cell moves to the current depth so that deeper calls see only open cells
        // after it. The same swap at the end restores the order the caller relies on.
        std::swap(empty[depth], empty[best]);
        const int cell = empty[depth];
        const int r = cell / kSize;
        const int c = cell % kSize;
        const int b = BoxOf(r, c);
        // Against a known solution its digit comes last: another solution, if any, shows sooner.
        const auto knownBit = known ? static_cast<std::uint16_t>(1u << (*known)[r][c]) : std::uint16_t{0};
        std::uint16_t left = static_cast<std::uint16_t>(bestFree & ~knownBit);
        // The known digit can be blocked here once an earlier cell on the path deviates from the
        // solution.
        const bool knownFree = (bestFree & knownBit) != 0;
        // The first round tries the other digits, the second the known one. Without a known
        // solution knownBit is 0, so the first round already covers all candidates and is the
        // last.
        for (bool lastRound = false;; lastRound = true) {
            // Takes candidates from the lowest bit up: 0b10100 (digits 2 and 4) gives 0b00100
            // first and leaves 0b10000. Reaching the limit ends the loops at every depth, yet each
            // level still takes its digit back.
            for (; left != 0 && found < limit; left = static_cast<std::uint16_t>(left & (left - 1))) {
                const auto bit = static_cast<std::uint16_t>(left & -left);
                const int deviation = bit != knownBit && known ? 1 : 0;
                rows[r] |= bit;
                columns[c] |= bit;
                boxes[b] |= bit;
                deviations += deviation;
                Run(depth + 1);
                deviations -= deviation;
                // Clearing the bit is exact, because a candidate was absent from all three masks
                // before it was placed.
                rows[r] &= static_cast<std::uint16_t>(~bit);
                columns[c] &= static_cast<std::uint16_t>(~bit);
                boxes[b] &= static_cast<std::uint16_t>(~bit);
            }
            if (lastRound || !knownFree || found >= limit) break;
            left = knownBit;
        }
        std::swap(empty[depth], empty[best]);
    }
};

}  // namespace

// Completeness needs no test of its own: nine digits from 1 to 9 without a repeat in a unit are
// all nine.
bool IsSolution(const Grid& grid) {
    std::array<std::uint16_t, kSize> rows{}, columns{}, boxes{};
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            const int d = grid[r][c];
            if (d < 1 || d > 9) return false;
            const auto bit = static_cast<std::uint16_t>(1u << d);
            if ((rows[r] | columns[c] | boxes[BoxOf(r, c)]) & bit) return false;
            rows[r] |= bit;
            columns[c] |= bit;
            boxes[BoxOf(r, c)] |= bit;
        }
    }
    return true;
}

namespace {

// Returns 0 for a limit below 1, a digit out of range or clashing givens. A full valid grid has no
// empty cells, so Run(0) counts it at once: 1 without a known grid, 0 when it equals the known
// one.
int RunSearch(const Grid& grid, int limit, const Grid* known) {
    if (limit <= 0) return 0;
    Search s;
    s.limit = limit;
    s.known = known;
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            const int d = grid[r][c];
            if (d < 0 || d > 9) return 0;
            if (d == 0) {
                s.empty[static_cast<std::size_t>(s.emptyCount++)] = static_cast<std::uint8_t>(r * kSize + c);
                continue;
            }
            const auto bit = static_cast<std::uint16_t>(1u << d);
            if ((s.rows[r] | s.columns[c] | s.boxes[BoxOf(r, c)]) & bit) return 0;
            s.rows[r] |= bit;
            s.columns[c] |= bit;
            s.boxes[BoxOf(r, c)] |= bit;
        }
    }
    s.Run(0);
    return s.found;
}

}  // namespace

int CountSolutions(const Grid& grid, int limit) { return RunSearch(grid, limit, nullptr); }

// The search result 0 means "no other grid", which proves a single solution only because the
// givens match and the solution is valid. One differing grid is enough to refuse, hence the limit
// of 1.
bool HasOnlySolution(const Grid& puzzle, const Grid& solution) {
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            if (puzzle[r][c] != 0 && puzzle[r][c] != solution[r][c]) return false;
        }
    }
    return IsSolution(solution) && RunSearch(puzzle, 1, &solution) == 0;
}

std::vector<CellSet> TwoDigitSwaps(const Grid& solution) {
    std::vector<CellSet> sets;
    for (int a = 1; a <= 9; ++a) {
        for (int b = a + 1; b <= 9; ++b) {
            // The 18 cells of a and b; two of them are linked when they share a row, a column or
            // a box (then one holds a, the other b): a swap must take both or neither.
            std::array<int, 2 * kSize> cells{};
            int n = 0;
            for (int i = 0; i < kSize * kSize; ++i) {
                const int d = solution[i / kSize][i % kSize];
                if (d == a || d == b) cells[static_cast<std::size_t>(n++)] = i;
            }
            if (n != 2 * kSize) continue;
            std::array<int, 2 * kSize> group{};
            // Union-find over indexes into cells: each starts as its own group, and group[i] leads
            // towards the group's root.
            for (int i = 0; i < n; ++i) group[static_cast<std::size_t>(i)] = i;
            // Follows the links to the root and points each visited entry at its grandparent,
            // which shortens later walks.
            auto find = [&](int i) {
                while (group[static_cast<std::size_t>(i)] != i) i = group[static_cast<std::size_t>(i)] = group[static_cast<std::size_t>(group[static_cast<std::size_t>(i)])];
                return i;
            };
            for (int i = 0; i < n; ++i) {
                for (int j = i + 1; j < n; ++j) {
                    const int p = cells[static_cast<std::size_t>(i)], q = cells[static_cast<std::size_t>(j)];
                    const int pr = p / kSize, pc = p % kSize, qr = q / kSize, qc = q % kSize;
                    // Joining roots also links cells that share no unit themselves but are
                    // connected through others.
                    if (pr == qr || pc == qc || BoxOf(pr, pc) == BoxOf(qr, qc)) group[static_cast<std::size_t>(find(i))] = find(j);
                }
            }
            // One set per root. If 1 and 2 stand at (0,0) and (0,3) and reversed at (1,0) and
            // (1,3), these four cells form a closed group with bits 0, 3, 9 and 12.
            for (int root = 0; root < n; ++root) {
                if (find(root) != root) continue;
                CellSet set;
                for (int i = 0; i < n; ++i) {
                    if (find(i) == root) set.set(static_cast<std::size_t>(cells[static_cast<std::size_t>(i)]));
                }
                sets.push_back(set);
            }
        }
    }
    return sets;
}

std::string ToLine(const Grid& grid) {
    std::string line;
    line.reserve(kSize * kSize);
    for (const auto& row : grid) {
        // Any value outside 1 to 9 becomes a dot, so the line keeps its 81 characters.
        for (int d : row) line.push_back(d >= 1 && d <= 9 ? static_cast<char>('0' + d) : '.');
    }
    return line;
}

}  // namespace games::sudoku
