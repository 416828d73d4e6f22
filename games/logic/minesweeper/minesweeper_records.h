#pragma once
// The saved map of an unfinished minesweeper game as the preference store keeps it (JSON through
// hub::SaveData::UpdateMinesweeperMap): a list of rows in row order, each a list of cells in
// column order, each cell a point whose `x` is the cell's number (-1 a mine, 0 to 8) and whose `y`
// is its state (0 closed, 1 opened, 2 flagged). Other members are ignored when read.

#include <optional>
#include <string>
#include <vector>

#include "framework/runtime/json_mapping.h"
#include "games/logic/minesweeper/minesweeper_helper.h"

namespace games::minesweeper {

struct MinesweeperPoint {
    int x = 0;
    int y = 0;

    static void DescribeJson(fw::JsonFields<MinesweeperPoint>& f) {
        f.Add("x", &MinesweeperPoint::x).Add("y", &MinesweeperPoint::y);
    }
    friend bool operator==(const MinesweeperPoint&, const MinesweeperPoint&) = default;
};

using SavedMap = std::vector<std::vector<MinesweeperPoint>>;

// What is wrong with a saved map for a board of `config`, or nothing when it can be played: rows
// or columns that are not the board's, numbers outside -1 to 8 or states outside 0 to 2, another
// count of mines, a mine shown open, or a number that is not the count of its neighbouring mines.
std::optional<std::string> CheckSavedMap(const SavedMap& map, const MinesweeperConfig& config);

}  // namespace games::minesweeper
