/*
 * Holds the rules of one minesweeper game without any display or clock. A game is built from drawn
 * mines, given numbers or a saved map, and then changed by taps, flags and hints that each return
 * a Move describing the result. Flag changes keep the mine counter in step, except through
 * SetState, which writes only the state. A flood hands back its rings with their cells still
 * closed, so the caller must open them with OpenCells or OpenCell before asking CheckWin.
 */
#include "games/logic/minesweeper/minesweeper_game.h"

namespace games::minesweeper {

MinesweeperGame MinesweeperGame::NewGame(const MinesweeperConfig& config, RandomDraw& random) {
    return FromNumbers(config, MinesweeperHelper::GenerateMinesweeperMap(config.columns, config.rows, config.mines, random));
}

MinesweeperGame MinesweeperGame::FromNumbers(const MinesweeperConfig& config, const NumberGrid& numbers) {
    MinesweeperGame game;
    game.m_Config = config;
    game.m_Counter = config.mines;
    for (int row = 0; row < config.rows; ++row) {
        // The row is added before the size test, so short input still gives a full board.
        auto& line = game.m_Cells.emplace_back(static_cast<std::size_t>(config.columns));
        if (row >= static_cast<int>(numbers.size())) continue;
        const auto& given = numbers[static_cast<std::size_t>(row)];
        for (std::size_t column = 0; column < line.size() && column < given.size(); ++column) line[column].number = given[column];
    }
    return game;
}

std::optional<MinesweeperGame> MinesweeperGame::FromSavedMap(const MinesweeperConfig& config, const SavedMap& map,
                                                             std::string* error) {
    // The check must come first, because the loop below copies rows and columns as they stand.
    if (std::optional<std::string> fault = CheckSavedMap(map, config)) {
        if (error) *error = std::move(*fault);
        return std::nullopt;
    }
    MinesweeperGame game;
    game.m_Config = config;
    game.m_Counter = config.mines;
    for (const auto& row : map) {
        auto& line = game.m_Cells.emplace_back();
        for (const MinesweeperPoint& p : row) {
            line.push_back({p.x, p.y});
            // With 10 mines and 3 saved flags the counter ends at 7.
            if (p.y == kStateFlag) --game.m_Counter;
        }
    }
    return game;
}

SavedMap MinesweeperGame::ToSavedMap() const {
    SavedMap map;
    for (const auto& row : m_Cells) {
        auto& line = map.emplace_back();
        for (const MineCell& cell : row) line.push_back({cell.number, cell.state});
    }
    return map;
}

// Shares the bounds test of At, so it is null off the board. Dropping const is valid because this
// method runs only on a game that may be changed.
MineCell* MinesweeperGame::Mutable(Cell cell) { return const_cast<MineCell*>(At(cell)); }

Move MinesweeperGame::Tap(Cell cell, bool flagMode) {
    const MineCell* target = At(cell);
    if (!target || target->IsOpened()) return {};
    // The selection is set before the mode is looked at, so a tap that open mode then refuses
    // because of a flag still moves it.
    m_Select = cell;
    if (flagMode) return ToggleFlag(cell);
    if (target->IsFlag()) return {};
    return Open(cell);
}

// Needs a cell on the board, as the pointer is not tested; Tap and UseHint pass only such cells.
// For an empty cell no state changes here.
Move MinesweeperGame::Open(Cell cell) {
    MineCell& target = *Mutable(cell);
    if (target.IsMine()) {
        target.state = kStateOpened;
        m_Hit = cell;
        return {MoveKind::Mine, cell, {}};
    }
    if (target.IsEmpty()) return {MoveKind::Flood, cell, MinesweeperHelper::GetOpenedMap(m_Cells, cell.x, cell.y)};
    target.state = kStateOpened;
    return {MoveKind::Number, cell, {}};
}

Move MinesweeperGame::ToggleFlag(Cell cell) {
    MineCell* target = Mutable(cell);
    if (!target || target->IsOpened()) return {};
    if (target->IsFlag()) {
        target->state = kStateNone;
        ++m_Counter;
        return {MoveKind::Unflagged, cell, {}};
    }
    target->state = kStateFlag;
    --m_Counter;
    return {MoveKind::Flagged, cell, {}};
}

bool MinesweeperGame::OpenCell(Cell cell) {
    MineCell* target = Mutable(cell);
    // Only a closed cell passes, so a flood cannot open a flag or report the same cell twice.
    if (!target || target->state != kStateNone) return false;
    target->state = kStateOpened;
    return true;
}

void MinesweeperGame::OpenCells(const std::vector<Cell>& cells) {
    for (const Cell cell : cells) OpenCell(cell);
}

Move MinesweeperGame::UseHint(RandomDraw& random) {
    // The three lists hold every unopened cell except correctly flagged mines, for which there is
    // nothing to hint.
    std::vector<Cell> unflaggedMines, wrongFlags, safe;
    for (int row = 0; row < Rows(); ++row) {
        for (int column = 0; column < Columns(); ++column) {
            const MineCell& cell = m_Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (cell.IsOpened()) continue;
            if (cell.IsMine() && !cell.IsFlag()) unflaggedMines.push_back({row, column});
            else if (cell.IsFlag() && !cell.IsMine()) wrongFlags.push_back({row, column});
            else if (!cell.IsMine() && !cell.IsFlag()) safe.push_back({row, column});
        }
    }
    // Needs a list that is not empty. The upper bound counts as exclusive: 3 cells give index 0, 1
    // or 2.
    auto pick = [&random](const std::vector<Cell>& cells) { return cells[static_cast<std::size_t>(random.Range(0, static_cast<int>(cells.size())))]; };
    if (!unflaggedMines.empty()) return ToggleFlag(pick(unflaggedMines));
    if (wrongFlags.empty() && safe.empty()) return {};
    const bool unflag = !wrongFlags.empty();
    const Cell cell = pick(unflag ? wrongFlags : safe);
    m_Select = cell;
    if (unflag) {
        // The flag has to go before the flood's rings are opened, since OpenCell skips flagged
        // cells.
        Mutable(cell)->state = kStateNone;
        ++m_Counter;
    }
    // Cannot hit a mine, because both lists hold safe cells only.
    Move move = Open(cell);
    move.unflagged = unflag;
    return move;
}

Cell MinesweeperGame::Revive() {
    MineCell* hit = Mutable(m_Select);
    if (!hit) return hub::kNoCell;
    // Tap selected the mine before opening it, so the selection still names it. As a flag it
    // counts as unopened again, which the win count relies on.
    hit->state = kStateFlag;
    --m_Counter;
    return m_Select;
}

std::vector<Cell> MinesweeperGame::Mines() const {
    std::vector<Cell> mines;
    for (int row = 0; row < Rows(); ++row)
        for (int column = 0; column < Columns(); ++column)
            if (m_Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].IsMine()) mines.push_back({row, column});
    return mines;
}

std::vector<Cell> MinesweeperGame::UnflaggedMines() const {
    std::vector<Cell> mines;
    for (const Cell cell : Mines()) {
        const MineCell& mine = *At(cell);
        if (!mine.IsOpened() && !mine.IsFlag()) mines.push_back(cell);
    }
    return mines;
}

void MinesweeperGame::SetState(Cell cell, int state) {
    // Leaves the mine counter alone, so flags set by the win sequence do not lower it.
    if (MineCell* target = Mutable(cell)) target->state = state;
}

bool MinesweeperGame::IsWon() const {
    if (Rows() <= 0 || Columns() <= 0) return false;
    int closed = 0;
    for (const auto& row : m_Cells)
        for (const MineCell& cell : row) closed += cell.IsOpened() ? 0 : 1;
    // A 9 x 9 board with 10 mines is won once 71 cells are opened and 10 are left. Only the number
    // is compared, not which cells are opened.
    return closed == m_Config.mines;
}

bool MinesweeperGame::CheckWin() {
    // The mark stays set for the life of this game value; only a new game clears it.
    if (m_WinCounted || !IsWon()) return false;
    m_WinCounted = true;
    return true;
}

bool MinesweeperGame::PlayedGame() const {
    for (const auto& row : m_Cells)
        for (const MineCell& cell : row)
            if (cell.IsOpened() || cell.IsFlag()) return true;
    return false;
}

}  // namespace games::minesweeper
