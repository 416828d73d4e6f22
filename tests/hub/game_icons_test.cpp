// The built game icons: one per game of the list, each its own picture over the common base.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/png_io.h"
#include "tests/hub/hub_store_fixture.h"

namespace {

TEST(GameIcons, EveryGameOfTheListHasAPictogramOfItsOwn) {
    const nlohmann::json list = nlohmann::json::parse(tovex_test::ReadSourceFile("Config/game_config.json"));
    ASSERT_TRUE(list.is_array());
    std::vector<std::vector<engine::Color32>> seen;
    for (const auto& entry : list) {
        const std::string icon = entry.at("icon").get<std::string>();
        const auto texture = engine::LoadPng((tovex_test::BuiltResources().parent_path() / (icon + ".png")).string());
        ASSERT_TRUE(texture.Ok()) << icon;
        const engine::Texture& t = *texture.Value();
        EXPECT_EQ(t.Width(), 400) << icon << ": drawn at the size the info page shows it";
        EXPECT_EQ(std::find(seen.begin(), seen.end(), t.Pixels()), seen.end()) << icon << " looks like another game's icon";
        seen.push_back(t.Pixels());
        // The pictogram covers a good part of the middle, in colours other than the light base disc.
        const engine::Color32 base = t.GetPixel(200, 20);
        int drawn = 0;
        for (int y = 100; y < 300; y += 4) {
            for (int x = 100; x < 300; x += 4) drawn += t.GetPixel(x, y) == base ? 0 : 1;
        }
        EXPECT_GT(drawn, 250) << icon << ": " << drawn << " of 2,500 samples drawn";
    }
    EXPECT_EQ(seen.size(), list.size());
}

}  // namespace
