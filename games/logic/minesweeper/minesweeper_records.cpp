/*
 * Checks a saved board against its configuration and returns the first fault found as text. One
 * pass over the cells tests shape, number and state while it copies the numbers into a plain grid
 * and counts the mines; a second pass recounts the neighbours of each number on the finished grid.
 * The order matters, since the second pass indexes by the configured size and relies on the shape
 * the first has proved.
 */
#include "games/logic/minesweeper/minesweeper_records.h"

namespace games::minesweeper {

std::optional<std::string> CheckSavedMap(const SavedMap& map, const MinesweeperConfig& config) {
    if (static_cast<int>(map.size()) != config.rows) return "it has " + std::to_string(map.size()) + " rows, not " + std::to_string(config.rows);
    NumberGrid numbers;
    int mines = 0;
    for (std::size_t row = 0; row < map.size(); ++row) {
        if (static_cast<int>(map[row].size()) != config.columns) {
            return "row " + std::to_string(row) + " has " + std::to_string(map[row].size()) + " cells, not " + std::to_string(config.columns);
        }
        auto& line = numbers.emplace_back();
        for (std::size_t column = 0; column < map[row].size(); ++column) {
            const MinesweeperPoint& p = map[row][column];
            const std::string at = " at " + std::to_string(row) + "-" + std::to_string(column);
            if (p.x < kMine || p.x > 8) return "the number " + std::to_string(p.x) + at + " is outside -1 to 8";
            if (p.y < kStateNone || p.y > kStateFlag) return "the state " + std::to_string(p.y) + at + " is outside 0 to 2";
            // Flags are not judged: a flag on a mine or on a numbered cell passes.
            if (p.x == kMine && p.y == kStateOpened) return "the mine" + at + " is open";
            if (p.x == kMine) ++mines;
            line.push_back(p.x);
        }
    }
    if (mines != config.mines) return "it holds " + std::to_string(mines) + " mines, not " + std::to_string(config.mines);
    for (int row = 0; row < config.rows; ++row) {
        for (int column = 0; column < config.columns; ++column) {
            const int number = numbers[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (number == kMine) continue;
            // With two mines around it a cell has to hold 2, so a stored 3 is reported. Neighbours
            // lie in the next row too, which is why this waits until every row is copied.
            const int count = MinesweeperHelper::CountNeighbourMines(numbers, row, column);
            if (number != count) {
                return "the number " + std::to_string(number) + " at " + std::to_string(row) + "-" + std::to_string(column) +
                       " disagrees with its " + std::to_string(count) + " neighbouring mines";
            }
        }
    }
    return std::nullopt;
}

}  // namespace games::minesweeper
