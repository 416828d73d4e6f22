#pragma once
// The block puzzle's 9 × 9 map as a value: which cells hold a placed piece cell. Row 0 is the top
// row, column 0 the left column. In Hard the centre box (rows and columns 3 to 5) is disabled: it
// never holds a cell and nothing fits there, but for the completeness of rows and columns its
// cells count as filled (the box itself never clears).
//
// The fit tests, what a drop clears (CheckAndBlockFullState) and the order in which a clear is
// played as a wave outwards from the placed cells (PlanWave) are rules on this value.

#include <array>
#include <vector>

#include "games/logic/block/block_shapes.h"

namespace games::block {

inline constexpr int kSize = 9;
inline constexpr int kBox = 3;

struct Cell {
    int row = -1;
    int column = -1;
    bool operator==(const Cell&) const = default;
    bool IsNone() const { return row == -1 || column == -1; }
};
inline constexpr Cell kNoCell{-1, -1};

// The cells a drop clears: one entry per cleared row, column or box that holds the cell (a cell in
// a cleared row and a cleared column has two), rows first (top to bottom), then columns (left to
// right), then boxes (by starting row, then starting column), each line's cells in order. Rows and
// columns also add the codes r × 100 + c of their nine positions (disabled centre cells included);
// baseAddScore is the number of distinct codes.
struct ClearSet {
    std::vector<Cell> removes;
    int baseAddScore = 0;
};

// One cell's clearing effect, started `delay` seconds after the wave begins.
struct WaveHit {
    Cell cell;
    float delay = 0;
};

struct WavePlan {
    std::vector<WaveHit> hits;  // in the order the wave finds them; a cell with two entries twice
    float finalDelay = 0;       // the delay after the last wave that found a cell
};

class BlockMap {
public:
    static constexpr float kWaveStep = 0.05f;  // seconds between waves that found a cell
    static constexpr int kMaxWaves = 101;

    explicit BlockMap(bool hardCentre = false) : m_HardCentre(hardCentre) {}

    static bool OnBoard(Cell cell) { return cell.row >= 0 && cell.row < kSize && cell.column >= 0 && cell.column < kSize; }
    static bool InCentre(Cell cell) { return cell.row >= 3 && cell.row <= 5 && cell.column >= 3 && cell.column <= 5; }
    // The cell an offset of a shape covers when the offset `anchor` of that shape lies on `target`.
    static Cell Cover(Cell target, Offset anchor, Offset offset) {
        return {target.row + anchor.y - offset.y, target.column + offset.x - anchor.x};
    }

    bool HardCentre() const { return m_HardCentre; }
    bool Disabled(Cell cell) const { return m_HardCentre && InCentre(cell); }
    bool Filled(Cell cell) const { return OnBoard(cell) && m_Cells[Index(cell)]; }
    // Sets or clears a cell; a disabled or off-board cell is left alone.
    void Set(Cell cell, bool filled);
    bool Empty() const;

    // The shape fits with its offset `anchor` on `target`: every covered cell is on the board,
    // enabled and empty. False for the no-cell target.
    bool CheckCanPutMap(const Shape& shape, Offset anchor, Cell target) const;
    // The shape fits somewhere, with any of its cells as the anchor.
    bool CheckCanPutMap(const Shape& shape) const;
    // As above for a holder's piece, scanning only empty targets; false for an empty holder.
    bool CheckCanPutHolder(const Shape& shape) const;

    // What the map clears once the cells `piece` are filled too.
    ClearSet CheckAndBlockFullState(const std::vector<Cell>& piece) const;

    // The wave that plays a clear: the first frontier is the placed cells that are in `removes`
    // (in placement order), whose first wave looks at each position itself four times; every
    // later wave looks at column + 1, column − 1, row + 1 and row − 1 of each frontier position.
    // A look that finds an entry of `removes` there takes that one entry (a hit at the current
    // delay) and puts the position on the next frontier; in Hard a look into the disabled centre
    // puts the position on the next frontier without a hit, so the wave crosses it. The delay
    // grows by 0.05 s after each wave that hit; at most 101 waves, ending once nothing is left.
    WavePlan PlanWave(const std::vector<Cell>& placed, std::vector<Cell> removes) const;

private:
    static int Index(Cell cell) { return cell.row * kSize + cell.column; }
    // Filled for the completeness of rows and columns: placed, in `piece`, or the Hard centre.
    bool LineFilled(Cell cell, const std::vector<Cell>& piece) const;

    bool m_HardCentre = false;
    std::array<bool, kSize * kSize> m_Cells{};
};

}  // namespace games::block
