#pragma once
// One game of minesweeper as a value: the cells' numbers and states, the mine counter (the mines
// minus the flags placed; it may go below 0), the cell pressed last or chosen by the hint, the hit
// mine, and whether the win has been counted. The board plays what each move returns on the clock.
//
// Moves change the cells at once, except the flood: Tap and UseHint return its rings and the board
// opens each ring with OpenCells when its time comes (ring k at k × 0.05 s), so the win test
// belongs after the last ring. A cell that was flagged or opened meanwhile stays as it is.
//
// Win test: the cells that are not opened (closed or flagged) are as many as the mines; flags
// neither help nor hinder. CheckWin answers true once per game, so two floods ending together
// start one win sequence.

#include <optional>
#include <string>
#include <vector>

#include "games/common/random_draw.h"
#include "games/logic/minesweeper/minesweeper_helper.h"
#include "games/logic/minesweeper/minesweeper_records.h"

namespace games::minesweeper {

// What a tap or a hint did.
enum class MoveKind {
    Nothing,    // refused: off the board, an opened cell, an open-mode tap on a flag, no hint to give
    Flagged,    // a flag placed (the counter fell by 1)
    Unflagged,  // a flag removed (the counter rose by 1)
    Mine,       // a mine opened: the hit mine
    Flood,      // an empty cell: `rings` are to open
    Number,     // a numbered cell opened
};

struct Move {
    MoveKind kind = MoveKind::Nothing;
    Cell cell = hub::kNoCell;
    Rings rings;            // the flood's, when kind is Flood
    bool unflagged = false;  // a hint opened a wrong flag (the counter rose by 1)
};

class MinesweeperGame {
public:
    // A board without cells.
    MinesweeperGame() = default;

    // A new board of `config` with its mines laid through `random` (MinesweeperHelper).
    static MinesweeperGame NewGame(const MinesweeperConfig& config, RandomDraw& random);
    // A board of `config` with these numbers, every cell closed; numbers beyond the size are cut,
    // missing ones are 0 (for tests and tools).
    static MinesweeperGame FromNumbers(const MinesweeperConfig& config, const NumberGrid& numbers);
    // A saved map when CheckSavedMap finds nothing wrong with it; `error` (when given) gets the
    // fault. The counter is the mines minus the restored flags.
    static std::optional<MinesweeperGame> FromSavedMap(const MinesweeperConfig& config, const SavedMap& map,
                                                       std::string* error = nullptr);
    SavedMap ToSavedMap() const;

    // A tap on `cell` in open mode (flagMode false) or flag mode. Refused on an opened cell. Flag
    // mode toggles the flag; open mode does nothing on a flag, opens a mine (the hit mine) or a
    // numbered cell, and floods from an empty cell. The cell becomes the selected one.
    Move Tap(Cell cell, bool flagMode);
    // The long press: toggles the flag of a cell that is not opened.
    Move ToggleFlag(Cell cell);
    // Opens the cell when it is still closed (a cell of a flood's ring); false when it was not.
    bool OpenCell(Cell cell);
    // OpenCell for each listed cell.
    void OpenCells(const std::vector<Cell>& cells);

    // One hint: a random unflagged mine gets a flag; else a random wrong flag, else a random closed
    // safe cell, is opened (an empty one floods; the opened cell becomes the selected one).
    // Nothing when every mine is flagged and no cell is left to open.
    Move UseHint(RandomDraw& random);
    // The revive: the selected cell (the hit mine) is flagged, the counter falls by 1.
    Cell Revive();

    // The failure cascade's order: every mine, flagged and opened ones included, in row order.
    std::vector<Cell> Mines() const;
    // The win sequence's order: the mines neither opened nor flagged, in row order.
    std::vector<Cell> UnflaggedMines() const;
    // A cell for the win sequence or the cascade: flagged, or opened (kept as its state).
    void SetState(Cell cell, int state);

    bool IsWon() const;
    // IsWon, answered true only the first time it holds in this game.
    bool CheckWin();
    bool WinCounted() const { return m_WinCounted; }

    // Some cell is opened or flagged.
    bool PlayedGame() const;

    const MinesweeperConfig& Config() const { return m_Config; }
    int Rows() const { return m_Config.rows; }
    int Columns() const { return m_Config.columns; }
    const CellGrid& Cells() const { return m_Cells; }
    // The cell, or null off the board.
    const MineCell* At(Cell cell) const { return MinesweeperHelper::GetNextItem(m_Cells, cell.x, cell.y); }
    int MineCounter() const { return m_Counter; }
    Cell Select() const { return m_Select; }
    Cell HitMine() const { return m_Hit; }

private:
    MineCell* Mutable(Cell cell);
    Move Open(Cell cell);

    MinesweeperConfig m_Config{0, 0, 0};
    CellGrid m_Cells;
    int m_Counter = 0;
    Cell m_Select = hub::kNoCell;
    Cell m_Hit = hub::kNoCell;
    bool m_WinCounted = false;
};

}  // namespace games::minesweeper
