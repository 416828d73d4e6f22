#pragma once
// Minesweeper boards written as a test reads them, the top row first: '.' a closed safe cell, '*'
// a closed mine, 'o' an opened safe cell, 'f' a flag on a safe cell, 'F' a flag on a mine, 'x' an
// opened mine. Numbers follow from the mines.

#include <string>
#include <vector>

#include "games/logic/minesweeper/minesweeper_game.h"

namespace games::minesweeper::test {

inline MinesweeperGame Board(const std::vector<std::string>& topFirst, int mines = -1) {
    const int rows = static_cast<int>(topFirst.size());
    const int columns = rows ? static_cast<int>(topFirst[0].size()) : 0;
    NumberGrid numbers(static_cast<std::size_t>(rows), std::vector<int>(static_cast<std::size_t>(columns), 0));
    int count = 0;
    auto at = [&](int row, int column) { return topFirst[static_cast<std::size_t>(rows - 1 - row)][static_cast<std::size_t>(column)]; };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (const char ch = at(r, c); ch == '*' || ch == 'F' || ch == 'x') {
                numbers[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = kMine;
                ++count;
            }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (numbers[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != kMine)
                numbers[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = MinesweeperHelper::CountNeighbourMines(numbers, r, c);
    MinesweeperGame game = MinesweeperGame::FromNumbers({rows, columns, mines < 0 ? count : mines}, numbers);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const char ch = at(r, c);
            if (ch == 'o' || ch == 'x') game.SetState({r, c}, kStateOpened);
            if (ch == 'f' || ch == 'F') game.SetState({r, c}, kStateFlag);
        }
    return game;
}

// The board's states in the same letters.
inline std::vector<std::string> States(const MinesweeperGame& game) {
    std::vector<std::string> out;
    for (int r = game.Rows() - 1; r >= 0; --r) {
        std::string line;
        for (int c = 0; c < game.Columns(); ++c) {
            const MineCell& cell = *game.At({r, c});
            if (cell.IsFlag()) line += cell.IsMine() ? 'F' : 'f';
            else if (cell.IsOpened()) line += cell.IsMine() ? 'x' : 'o';
            else line += cell.IsMine() ? '*' : '.';
        }
        out.push_back(line);
    }
    return out;
}

inline std::string CellText(Cell cell) { return std::to_string(cell.x) + "-" + std::to_string(cell.y); }

inline std::string CellsText(const std::vector<Cell>& cells) {
    std::string out;
    for (const Cell cell : cells) out += (out.empty() ? "" : " ") + CellText(cell);
    return out;
}

}  // namespace games::minesweeper::test
