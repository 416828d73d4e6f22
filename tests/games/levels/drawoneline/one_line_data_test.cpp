// The draw-in-one-line table: rows in id order and the level to row rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "games/levels/drawoneline/one_line_data.h"

namespace games::drawoneline {
namespace {

TEST(DrawOneLineDataTest, LevelsMapToRowsAndMissingOnesToRowZero) {
    const OneLineDataMgr& mgr = OneLineDataMgr::Instance();
    const OneLineDataMap& rows = mgr.configs();
    EXPECT_EQ(rows.Front().first, 0);
    std::int32_t previous = -1;
    for (const auto& [id, row] : rows) {
        EXPECT_EQ(row.id, id);
        EXPECT_GT(id, previous);
        previous = id;
    }
    EXPECT_EQ(rows.Count(), OneLineDataConfig::RowCount());
    struct Case {
        std::int32_t level;
        std::int32_t row;
    };
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{10, 9}, Case{165, 164}, Case{263, 0}, Case{0, 0}, Case{-1, 0},
                         Case{INT32_MIN, 0}, Case{INT32_MAX, 0}, Case{262, 261}}) {
        EXPECT_EQ(&mgr.GetOneLineConfigData(c.level), &rows.At(c.row).pathData) << c.level;
        EXPECT_EQ(mgr.GetRowId(c.level), c.row) << c.level;
    }
    EXPECT_EQ(OneLineDataConfig().GetData().Count(), rows.Count());  // a new map each call
}

// The game list counts levels 1 to 262 at each difficulty (one shared counter): each has a shape of
// its own.
TEST(DrawOneLineDataTest, EveryCountedLevelHasItsOwnRow) {
    const std::ifstream in(std::filesystem::path(__FILE__).parent_path() /
                           "../../../../res/Resources/Config/game_config.json");
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json list = nlohmann::json::parse(text.str());
    const auto entry =
        std::find_if(list.begin(), list.end(), [](const nlohmann::json& e) { return e.value("type", "") == "DrawOneLine"; });
    ASSERT_NE(entry, list.end());
    for (const char* difficulty : {"easy", "medium", "hard"}) {
        const int count = (*entry)[difficulty].get<int>();
        EXPECT_EQ(count, 262) << difficulty;
        for (int level = 1; level <= count; ++level) EXPECT_EQ(OneLineDataMgr::Instance().GetRowId(level), level - 1) << level;
    }
}

}  // namespace
}  // namespace games::drawoneline
