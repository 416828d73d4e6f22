// The fruit-merging tables as values: merge points, the level dealt per difficulty and highest
// level, the highest level that never falls, the distinct draw's order, the bomb's choice, the
// clamp against both walls, the aim colours and the checks of a saved game.
#include "games/arcade/watermelon/watermelon_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "games/arcade/watermelon/watermelon_cache.h"
#include "framework/runtime/json_helper.h"
#include "tests/games/scripted_random_draw.h"

namespace games::watermelon::test {
namespace {

using hub::GameDifficulty;

TEST(WatermelonRulesTest, MergePointsFollowTheNewLevel) {
    const std::pair<int, int> cases[] = {{0, 1},    {1, 1},     {2, 1},     {3, 3},      {4, 6},     {5, 11},
                                         {6, 18},   {7, 26},    {8, 53},    {9, 110},    {10, 230},  {11, 500},
                                         {12, 1000}, {13, 2000}, {14, 1},   {-3, 1}};
    for (const auto& [level, points] : cases) EXPECT_EQ(GetMergeFruitScore(level), points) << level;
    EXPECT_TRUE(CanMerge(12));
    EXPECT_FALSE(CanMerge(13));
}

TEST(WatermelonRulesTest, DealtLevelsByDifficultyAndHighestLevel) {
    struct Case {
        GameDifficulty difficulty;
        int max;
        float r;    // the Value() answer, when one is drawn
        int index;  // the Range answer, when one is drawn
        int level;
        const char* call;
    };
    const Case cases[] = {
        // Below 5 every difficulty deals uniformly from 1 to the highest level.
        {GameDifficulty::Easy, 1, 0, 1, 1, "Range(1,2)"},
        {GameDifficulty::Easy, 4, 0, 4, 4, "Range(1,5)"},
        {GameDifficulty::Hard, 4, 0, 3, 3, "Range(1,5)"},
        {GameDifficulty::None, 3, 0, 2, 2, "Range(1,4)"},
        // From 5 on Easy and Hard take a weighted level of 1 to 5, whatever the highest.
        {GameDifficulty::Easy, 5, 0.0f, 0, 1, "Value"},
        {GameDifficulty::Easy, 9, 0.10f, 0, 2, "Value"},
        {GameDifficulty::Easy, 9, 0.2499f, 0, 2, "Value"},
        {GameDifficulty::Easy, 9, 0.25f, 0, 3, "Value"},
        {GameDifficulty::Easy, 9, 0.55f, 0, 4, "Value"},
        {GameDifficulty::Easy, 13, 0.80f, 0, 5, "Value"},
        {GameDifficulty::Easy, 13, 1.0f, 0, 5, "Value"},
        {GameDifficulty::None, 6, 0.05f, 0, 1, "Value"},
        {GameDifficulty::Hard, 5, 0.2999f, 0, 1, "Value"},
        {GameDifficulty::Hard, 5, 0.30f, 0, 2, "Value"},
        {GameDifficulty::Hard, 7, 0.55f, 0, 3, "Value"},
        {GameDifficulty::Hard, 7, 0.75f, 0, 4, "Value"},
        {GameDifficulty::Hard, 7, 0.90f, 0, 5, "Value"},
        // Medium stays uniform with no cap: after a 13 a 13 can come.
        {GameDifficulty::Medium, 5, 0, 5, 5, "Range(1,6)"},
        {GameDifficulty::Medium, 13, 0, 13, 13, "Range(1,14)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.difficulty) << " max " << c.max << " r " << c.r);
        ScriptedRandomDraw draw({c.r}, {c.index});
        EXPECT_EQ(NextFruitLevel(c.difficulty, c.max, draw), c.level);
        ASSERT_EQ(draw.Calls().size(), 1u);
        EXPECT_EQ(draw.Calls()[0], c.call);
    }
}

TEST(WatermelonRulesTest, HighestLevelRisesWithAddsAndFallsOnlyAtANewGame) {
    FruitLevels levels;
    EXPECT_EQ(levels.Max(), 1);
    for (const int level : {2, 7, 3, 1}) levels.Add(level);
    EXPECT_EQ(levels.Max(), 7);  // fruits merged away or removed do not lower it
    levels.Add(13);
    ScriptedRandomDraw draw({}, {12});
    EXPECT_EQ(levels.Next(GameDifficulty::Medium, draw), 12);
    EXPECT_EQ(draw.Calls().back(), "Range(1,14)");
    levels.Start();
    EXPECT_EQ(levels.Max(), 1);
}

TEST(WatermelonRulesTest, DistinctDrawOrder) {
    struct Case {
        int min, max, count;
        std::vector<int> indices;
        std::vector<int> values;
    };
    const Case cases[] = {
        {0, 3, 3, {}, {0, 1, 2}},           // count covers all: ascending, no draw
        {0, 2, 3, {}, {0, 1}},
        {5, 5, 2, {}, {}},                  // no candidates
        {0, 4, 0, {}, {}},
        {0, 4, -1, {}, {}},
        {0, 4, 3, {3, 0, 1}, {3, 0, 2}},    // each index is among the values still left
        {10, 15, 2, {4, 3}, {14, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " x" << c.count);
        ScriptedRandomDraw draw({}, c.indices);
        EXPECT_EQ(GetRandomValues(c.min, c.max, c.count, draw), c.values);
        EXPECT_TRUE(draw.Exhausted());
    }
}

TEST(WatermelonRulesTest, BombTakesTheThreeLowestOldestFirstAndRandomWithinACrowdedLevel) {
    {
        const std::vector<int> levels{2, 1, 5, 2, 1, 2};  // levels 1, 1, 2, 2, 2, 5
        ScriptedRandomDraw draw({}, {});
        EXPECT_EQ(BombPicks(levels, draw), (std::vector<std::size_t>{1, 4, 0}));  // both 1s, the oldest 2
        EXPECT_TRUE(draw.Calls().empty());
    }
    {
        const std::vector<int> levels{1, 1, 2, 2, 2, 2, 5};  // one still needed among four 2s
        ScriptedRandomDraw draw({}, {2, 0, 1});
        EXPECT_EQ(BombPicks(levels, draw), (std::vector<std::size_t>{0, 1, 4}));
        EXPECT_EQ(draw.Calls().front(), "Range(0,4)");
    }
    {
        const std::vector<int> levels{4, 3};
        ScriptedRandomDraw draw({}, {});
        EXPECT_EQ(BombPicks(levels, draw), (std::vector<std::size_t>{1, 0}));
        EXPECT_TRUE(BombPicks({}, draw).empty());
    }
}

TEST(WatermelonRulesTest, ClampKeepsTheFruitFlushInsideEitherWall) {
    struct Case {
        float x, half, expected;
    };
    const Case cases[] = {
        {0, 1, 0},       // inside
        {-4.5f, 1, -3},  // past the left wall: flush with it
        {-3, 1, -3},
        {9, 1, 3},       // past the right wall
        {3, 1, 3},
        {0, 5, -1},      // wider than the area: flush with the right bound
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ClampFruitX(c.x, c.half, -4, 4), c.expected) << c.x << " " << c.half;
}

TEST(WatermelonRulesTest, AimColourPerLevel) {
    const std::pair<int, const char*> cases[] = {{1, "#6B6CFE"}, {2, "#FF4673"}, {3, "#FF3D3D"}, {4, "#F65900"},
                                                 {5, "#4A9500"}, {6, "#6B6CFE"}, {0, "#6B6CFE"}};
    for (const auto& [level, colour] : cases) EXPECT_EQ(GetLineColorText(level), colour) << level;
}

TEST(WatermelonRulesTest, SavedGameChecks) {
    const auto fruit = [](int level, double x, double y) { return FruitCache{level, true, x, y, 0, true, true}; };
    std::vector<FruitCache> many(kMaxCachedFruits + 1, fruit(1, 0, 0));
    struct Case {
        const char* name;
        WatermelonCache cache;
        bool ok;
    };
    const Case cases[] = {
        {"empty", {0, {}}, true},
        {"played", {42, {fruit(1, -1, 2), fruit(13, 0, -3)}}, true},
        {"negative score", {-1, {fruit(1, 0, 0)}}, false},
        {"level 14", {5, {fruit(14, 0, 0)}}, false},
        {"level 0", {5, {fruit(0, 0, 0)}}, false},
        {"far away", {5, {fruit(2, 1e39, 0)}}, false},
        {"not a number", {5, {fruit(2, 0, std::nan(""))}}, false},
        {"infinite", {5, {fruit(2, std::numeric_limits<double>::infinity(), 0)}}, false},
        {"too many", {5, many}, false},
    };
    for (const Case& c : cases) {
        std::string fault;
        EXPECT_EQ(CheckCache(c.cache, fault), c.ok) << c.name;
        EXPECT_EQ(fault.empty(), c.ok) << c.name << ": " << fault;
    }
}

TEST(WatermelonRulesTest, SavedGameJsonNamesAndOrder) {
    WatermelonCache cache{12, {{3, false, 0.5, -1.25, 0, false, true}}};
    const std::string text = fw::JsonHelper::ToJson(cache);
    EXPECT_EQ(text,
              R"({"score":12,"fruits":[{"level":3,"drop":false,"x":0.5,"y":-1.25,"z":0.0,"isCollisionGround":false,)"
              R"("isCollisionEnter":true}]})");
    const std::optional<WatermelonCache> back = fw::JsonHelper::ToObject<WatermelonCache>(text);
    ASSERT_TRUE(back && back->fruits.size() == 1u);
    EXPECT_EQ(back->fruits[0].level, 3);
    EXPECT_DOUBLE_EQ(back->fruits[0].y, -1.25);
    EXPECT_TRUE(back->fruits[0].isCollisionEnter);
}

}  // namespace
}  // namespace games::watermelon::test
