// A sudoku game at Easy left with Back one digit from its end: every open cell right but the
// bottom right one (row 8, column 8, whose digit is 7), which is selected.
#include "games/logic/sudoku/sudoku_game.h"
#include "hub/save_data.h"
#include "tests/e2e/setup/setup.h"

void e2e_setup::WriteSavedData() {
    using namespace games::sudoku;
    const Grid solution = {{
        {2, 4, 9, 3, 6, 8, 7, 1, 5},
        {3, 5, 6, 9, 7, 1, 8, 2, 4},
        {7, 8, 1, 5, 4, 2, 6, 3, 9},
        {5, 1, 2, 7, 8, 3, 4, 9, 6},
        {8, 7, 4, 6, 2, 9, 1, 5, 3},
        {6, 9, 3, 1, 5, 4, 2, 7, 8},
        {9, 6, 7, 4, 1, 5, 3, 8, 2},
        {4, 2, 5, 8, 3, 7, 9, 6, 1},
        {1, 3, 8, 2, 9, 6, 5, 4, 7},
    }};
    Grid puzzle = solution;
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y)
            if ((x * 7 + y * 5) % 9 < 4 || (x == 8 && y == 8)) puzzle[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = 0;
    SudokuGame game(solution, puzzle, 3);
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            if (!game.At({x, y}).empty || (x == 8 && y == 8)) continue;
            game.Select({x, y});
            game.InputNumber(solution[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]);
        }
    game.Select({8, 8});
    hub::SaveData::SaveSudokuCache(hub::GameDifficulty::Easy, game.ToCache());
}
