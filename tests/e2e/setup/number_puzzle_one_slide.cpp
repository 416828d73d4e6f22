// A number puzzle at Easy left with Back one slide from solved: 8 stands right of the blank in
// the bottom row, so a tap on it brings every tile home.
#include "games/logic/numberpuzzle/number_puzzle_data.h"
#include "hub/save_data.h"
#include "tests/e2e/setup/setup.h"

void e2e_setup::WriteSavedData() {
    // data[x][y]: rows from the bottom (row 0) up, the blank as 9.
    const games::numberpuzzle::NumberPuzzleData saved{3, {{7, 9, 8}, {4, 5, 6}, {1, 2, 3}}};
    hub::SaveData::SaveNumberPuzzleCache(hub::GameDifficulty::Easy, saved);
}
