// A block puzzle game at Easy left with Back one drop from its end: every row, column and box
// keeps two free cells and no two free cells touch, even at a corner, so only a single cell fits
// anywhere, and the single cell in the left holder completes nothing. After it goes down the three
// new pieces have more than one cell: nothing fits any more.
#include "games/logic/block/block_game.h"
#include "hub/save_data.h"
#include "tests/e2e/setup/setup.h"

void e2e_setup::WriteSavedData() {
    using namespace games::block;
    const char* const rows[kSize] = {".###.####", "##.###.##", "####.###.", "#.####.##", "###.####.",
                                     "#.###.###", "###.###.#", ".####.###", "##.####.#"};
    BlockCache cache;
    cache.score = 120;
    for (const char* row : rows) {
        auto& line = cache.map.emplace_back();
        for (int c = 0; c < kSize; ++c) line.push_back(row[c] == '#' ? 1 : 0);
    }
    cache.left = std::vector<BlockPoint>{{0, 0}};
    // Through the game's own check, so the saved game is one the board restores.
    std::string fault;
    if (!BlockGame::FromCache(hub::GameDifficulty::Easy, cache, &fault)) return;
    hub::SaveData::SaveBlockGameCache(hub::GameDifficulty::Easy, cache);
}
