// A fruit-merging game at Easy left with Back when its box had filled up to the line: the saved
// game of tests/fixtures/watermelon/full_box.json (a settled pile with a big fruit held), checked
// by the game's own rule before it is stored.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/runtime/json_helper.h"
#include "games/arcade/watermelon/watermelon_cache.h"
#include "hub/save_data.h"
#include "tests/e2e/setup/setup.h"

void e2e_setup::WriteSavedData() {
    using namespace games::watermelon;
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "../../fixtures/watermelon/full_box.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<WatermelonCache> cache = fw::JsonHelper::ToObject<WatermelonCache>(text.str());
    std::string fault;
    if (!cache || !CheckCache(*cache, fault)) return;
    hub::SaveData::SaveWatermelonGameCache(hub::GameDifficulty::Easy, *cache);
}
