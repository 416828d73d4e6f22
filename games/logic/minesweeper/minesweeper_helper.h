#pragma once
// MinesweeperHelper: the static rules of minesweeper on plain grids: the board size of each
// difficulty, the laying of the mines with their neighbour counts, and the flood rings that open
// an empty region ring by ring.
//
// Grids are lists of rows indexed [row][column], row 0 at the bottom and column 0 at the left
// (as the board shows them); cells are hub::GridCell pairs (x the row, y the column). A number is
// -1 for a mine and 0 to 8 for the mines among the up to eight neighbours; a state is closed (0),
// opened (1) or flagged (2), the hub's Constants::MinesweeperState* values.

#include <array>
#include <vector>

#include "games/common/random_draw.h"
#include "hub/base/grid_cell.h"
#include "hub/constants.h"
#include "hub/game_difficulty.h"

namespace games::minesweeper {

using Cell = hub::GridCell;

inline constexpr int kMine = -1;
inline constexpr int kStateNone = hub::Constants::MinesweeperStateNone;
inline constexpr int kStateOpened = hub::Constants::MinesweeperStateOpened;
inline constexpr int kStateFlag = hub::Constants::MinesweeperStateFlag;

// Rows, columns and mines of a board.
struct MinesweeperConfig {
    int rows = 10;
    int columns = 10;
    int mines = 10;
    friend bool operator==(const MinesweeperConfig&, const MinesweeperConfig&) = default;
};

// One cell of the rules: its number and its state.
struct MineCell {
    int number = 0;
    int state = kStateNone;

    bool IsMine() const { return number == kMine; }
    bool IsEmpty() const { return number == 0; }
    bool IsOpened() const { return state == kStateOpened; }
    bool IsFlag() const { return state == kStateFlag; }
    friend bool operator==(const MineCell&, const MineCell&) = default;
};

using NumberGrid = std::vector<std::vector<int>>;
using CellGrid = std::vector<std::vector<MineCell>>;
// Flood rings: ring k holds the cells that open k × 0.05 s after the tap, in opening order.
using Rings = std::vector<std::vector<Cell>>;

class MinesweeperHelper {
public:
    MinesweeperHelper() = delete;

    // The neighbour offsets (row, column) in the order the flood looks at them.
    static constexpr std::array<Cell, 8> kNeighbours{{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};

    // Easy 8 × 8 with 8 mines, Medium 10 rows × 9 columns with 15, Hard 14 × 9 with 27; any other
    // difficulty keeps `current`.
    static MinesweeperConfig ConfigOf(hub::GameDifficulty difficulty, MinesweeperConfig current = {});

    // A rows × columns grid of mines (-1) and neighbour counts. Each mine draws a row
    // (Range(0, rows)) and then a column (Range(0, columns)); a cell that is a mine already is
    // drawn again. A new mine adds 1 to every neighbour on the board that is not a mine. A count of
    // 0 or less lays nothing; a count above the cells fills every cell (no endless redraws).
    static NumberGrid GenerateMinesweeperMap(int columns, int rows, int mines, RandomDraw& random);

    // The flood from (row, column): ring 0 is the cell itself; ring k + 1 holds the neighbours met
    // from the empty cells of ring k (the start cell counts as empty), in ring order and kNeighbours
    // order. Every cell is met once in the whole flood (the start from the outset) and joins a ring
    // when it is on the board, neither opened nor flagged. The rings end with the first ring that
    // holds no empty cell. No rings for a cell off the board.
    static Rings GetOpenedMap(const CellGrid& cells, int row, int column);

    // The cell at (row, column), or null off the board.
    static const MineCell* GetNextItem(const CellGrid& cells, int row, int column);

    // The mines among a cell's neighbours on the board.
    static int CountNeighbourMines(const NumberGrid& numbers, int row, int column);
};

}  // namespace games::minesweeper
