// The starter levels shipped in res/watersort: every level the game list counts is in the table,
// well formed (four units of each colour, no tube complete, not solved), and its solution, poured
// by the game's own rule, solves it.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "framework/runtime/json_value.h"
#include "tests/games/levels/watersort/water_sort_world.h"

namespace games::watersort::test {
namespace {

// Per level id, a solution as "from-to" pours.
const std::map<int, std::string> kSolutions = {
        {1, "2-3 1-2 0-1 0-3 0-1"},
        {2, "0-4 2-0 2-4 1-2 1-4 3-1 3-4 1-3"},
        {3, "1-5 2-5 0-2 3-1 0-3 0-1 2-0 2-5 4-0 2-4"},
        {301, "3-6 1-3 5-7 5-3 0-5 2-5 2-6 2-7 1-2 1-6 1-5 4-2 4-7 0-4"},
        {302, "0-7 1-8 0-1 0-7 2-0 1-2 3-8 3-0 3-2 4-1 5-7 5-3 5-4 3-5 6-5 6-4 6-8"},
        {303, "3-8 1-9 2-9 3-1 4-3 1-4 5-3 4-1 5-9 1-4 6-3 0-6 0-8 2-0 2-5 4-1 0-2 5-0 1-5 4-5 2-4 4-2 3-4 7-1 6-7 7-3 9-7 3-6 6-3 1-6 6-1 0-6"},
        {601, "0-9 1-10 1-9 4-10 6-10 5-6 1-5 1-4 0-1 6-0 5-6 4-5 9-4 5-9 3-5 1-3 3-1 5-3 3-5 6-3 1-6 8-5 0-8 8-0 4-1 1-8 8-1 4-8 2-4 2-9 10-2 2-10 2-4 7-4 7-8 4-7"},
        {602, "0-10 5-10 1-11 6-11 6-0 2-6 2-5 10-2 2-10 2-6 1-2 11-1 1-11 1-2 4-1 4-10 9-1 2-9 9-2 7-9 3-7 3-4 11-3 3-11 1-3 8-9 3-8 8-3 2-8 8-2 9-8 0-9 4-0 5-4 9-5 5-9 4-5 0-1 7-0 6-7 1-6"},
        {603, "6-12 3-12 2-3 9-2 11-6 3-11 2-13 7-2 7-12 10-7 9-10 6-9 10-6 2-10 1-2 1-6 13-1 11-3 7-13 0-7 3-11 4-0 2-4 4-2 5-4 5-10 13-5 5-13 11-5 1-11 3-5 3-7 11-1 8-4 1-11 4-3 11-1 4-8 1-11 9-4 2-9 11-1 1-2 0-1 2-11 11-2 4-0 0-4 8-0 0-11 1-8 8-1 3-8"},
};

std::map<hub::GameDifficulty, int> Counts() {
    const fw::JsonValue list = fw::JsonValue::parse(ReadFile(SourceRes() / "Resources/Config/game_config.json"));
    for (const auto& entry : list) {
        if (entry.at("type") != "WaterSort") continue;
        return {{hub::GameDifficulty::Easy, entry.at("easy").get<int>()},
                {hub::GameDifficulty::Medium, entry.at("medium").get<int>()},
                {hub::GameDifficulty::Hard, entry.at("hard").get<int>()}};
    }
    return {};
}

TEST(ShippedWaterSortLevelsTest, EveryCountedLevelIsWellFormedAndItsSolutionSolvesIt) {
    const auto table = ParseLevelTable(ReadFile(SourceRes() / "watersort" / "water_sort_level_data.json"));
    ASSERT_TRUE(table) << table.Error();
    const auto counts = Counts();
    ASSERT_EQ(counts.size(), 3u);
    int checked = 0;
    for (const auto& [difficulty, count] : counts) {
        ASSERT_GE(count, 3);
        for (int level = 1; level <= count; ++level) {
            const int id = LevelId(difficulty, level);
            SCOPED_TRACE(id);
            const WaterSortLevelInfo* info = table->Find(id);
            ASSERT_NE(info, nullptr);
            std::vector<Tube> tubes = TubesOf(LevelInfoToLevelsItem(*info));
            std::map<int, int> units;
            for (const Tube& t : tubes) {
                EXPECT_FALSE(t.IsComplete());
                for (int id : Ids(t)) units[id] += id != 0;
            }
            for (const auto& [color, n] : units) {
                if (color != 0) {
                    EXPECT_EQ(n, 4) << "colour " << color;
                }
            }
            EXPECT_FALSE(IsSolved(tubes));
            ASSERT_TRUE(kSolutions.count(id));
            std::istringstream moves(kSolutions.at(id));
            std::string move;
            while (moves >> move) {
                const int from = std::stoi(move.substr(0, move.find('-')));
                const int to = std::stoi(move.substr(move.find('-') + 1));
                ASSERT_TRUE(PourNow(tubes, from, to)) << move;
            }
            EXPECT_TRUE(IsSolved(tubes));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 9);
}

}  // namespace
}  // namespace games::watersort::test
