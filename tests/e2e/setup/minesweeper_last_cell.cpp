// A minesweeper game at Easy left with Back one safe cell from its end: the field of seed 1 with
// every safe cell open but the 2 at (2, 3), and the mines at (0, 1) and (6, 2) flagged.
#include "games/logic/minesweeper/minesweeper_game.h"
#include "hub/save_data.h"
#include "tests/e2e/setup/setup.h"

void e2e_setup::WriteSavedData() {
    using namespace games::minesweeper;
    // Rows from the bottom (row 0) up; -1 a mine.
    const NumberGrid numbers = {{1, -1, 1, 0, 0, 0, 0, 0},  {1, 1, 1, 0, 0, 0, 0, 0},   {0, 1, 1, 2, 2, 2, 1, 0},
                                {1, 3, -1, 3, -1, -1, 1, 0}, {1, -1, -1, 3, 2, 2, 1, 0}, {2, 4, 4, 2, 0, 0, 0, 0},
                                {1, -1, -1, 1, 0, 0, 0, 0},  {1, 2, 2, 1, 0, 0, 0, 0}};
    const MinesweeperConfig config = MinesweeperHelper::ConfigOf(hub::GameDifficulty::Easy);
    MinesweeperGame game = MinesweeperGame::FromNumbers(config, numbers);
    for (int row = 0; row < config.rows; ++row)
        for (int column = 0; column < config.columns; ++column)
            if (!game.At({row, column})->IsMine() && !(row == 2 && column == 3)) game.OpenCell({row, column});
    game.ToggleFlag({0, 1});
    game.ToggleFlag({6, 2});
    hub::SaveData::UpdateMinesweeperMap(hub::GameDifficulty::Easy, game.ToSavedMap());
}
