// A 2048 game at Easy left with Back one swipe from its end: the top row [8, 16, 8, _] shifts right
// into its hole, and the new tile fills the cell it leaves, where nothing can move any more.
#include "games/logic/game2048/game2048_records.h"
#include "hub/save_data.h"
#include "tests/e2e/setup/setup.h"

void e2e_setup::WriteSavedData() {
    using games::game2048::Game2048Cache;
    // Rows from the bottom (row 0) up.
    const Game2048Cache cache{{{32, 64, 32, 64}, {64, 32, 64, 32}, {32, 64, 32, 64}, {8, 16, 8, 0}}, std::nullopt, 300};
    hub::SaveData::UpdateGame2048Cache(hub::GameDifficulty::Easy, cache);
}
