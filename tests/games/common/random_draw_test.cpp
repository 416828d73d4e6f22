#include "games/common/random_draw.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/platform/platform_random.h"
#include "framework/util/list_extensions.h"
#include "framework/util/process_random.h"
#include "framework/util/random_helper.h"
#include "games/common/engine_random_draw.h"
#include "games/common/process_random_draw.h"
#include "games/common/random_helper_draw.h"
#include "hub/game_utilities.h"
#include "tests/games/scripted_random_draw.h"

namespace games {
namespace {

TEST(RandomDraw, FloatRangeIsInclusiveAndDrawsOneValue) {
    struct Case {
        float min, max, t, expected;
    };
    const Case cases[] = {
        {0.6f, 0.9f, 0.0f, 0.6f},    // the lower end
        {0.6f, 0.9f, 1.0f, 0.9f},    // the upper end, exactly
        {0.6f, 0.9f, 0.5f, 0.75f},   // the middle
        {-45.0f, 45.0f, 0.25f, -22.5f},
        {2.0f, 2.0f, 0.7f, 2.0f},    // an empty range
    };
    for (const Case& c : cases) {
        ScriptedRandomDraw random({c.t}, {});
        EXPECT_FLOAT_EQ(random.Range(c.min, c.max), c.expected) << c.min << ".." << c.max << " t " << c.t;
        EXPECT_EQ(random.Calls(), std::vector<std::string>{"Value"});
    }
}

TEST(RandomDraw, ShuffleSwapsFromTheEndWithOneDrawPerStep) {
    struct Case {
        std::vector<int> indices;
        std::vector<char> expected;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        // n = 4: k = 0 swaps a and d; n = 3: k = 2 keeps c; n = 2: k = 0 swaps d and b.
        {{0, 2, 0}, {'b', 'd', 'c', 'a'}, {"Range(0,4)", "Range(0,3)", "Range(0,2)"}},
        // Every draw picks the last open place: the order stays.
        {{3, 2, 1}, {'a', 'b', 'c', 'd'}, {"Range(0,4)", "Range(0,3)", "Range(0,2)"}},
    };
    for (const Case& c : cases) {
        ScriptedRandomDraw random({}, c.indices);
        std::vector<char> items{'a', 'b', 'c', 'd'};
        random.Shuffle(items);
        EXPECT_EQ(items, c.expected);
        EXPECT_EQ(random.Calls(), c.calls);
        EXPECT_TRUE(random.Exhausted());
    }
    ScriptedRandomDraw none({}, {});
    std::vector<int> one{7}, empty;
    none.Shuffle(one);
    none.Shuffle(empty);
    EXPECT_TRUE(none.Calls().empty());
}

// The adapters make exactly the draws of the helpers they stand in for, so a seeded run is the
// same whichever one a game calls.
TEST(RandomDraw, AdaptersFollowTheirSourcesUnderOneSeed) {
    std::vector<int> expected(20), drawn(20);
    for (int i = 0; i < 20; ++i) expected[i] = drawn[i] = i;

    engine::random::Seed(31);
    hub::GameUtilities::Shuffle(expected);
    const float engineFloat = engine::random::Range(0.6f, 0.9f);
    engine::random::Seed(31);
    EngineRandomDraw engineDraw;
    engineDraw.Shuffle(drawn);
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(engineDraw.Range(0.6f, 0.9f), engineFloat);

    for (int i = 0; i < 20; ++i) expected[i] = drawn[i] = i;
    fw::ProcessRandom::Seed(31);
    fw::CustomExtensions::Shuffle(expected);
    fw::ProcessRandom::Seed(31);
    ProcessRandomDraw processDraw;
    processDraw.Shuffle(drawn);
    EXPECT_EQ(drawn, expected);
    EXPECT_NE(drawn, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));

    for (int i = 0; i < 200; ++i) {
        const float value = processDraw.Value();
        ASSERT_TRUE(value >= 0.0f && value <= 1.0f) << value;
        const int pick = processDraw.Range(-3, 4);
        ASSERT_TRUE(pick >= -3 && pick < 4) << pick;
    }
    EXPECT_EQ(processDraw.Range(5, 5), 5);
}

// Every adapter keeps the float range beside its own integer one: a float call must not reach
// Range(int, int) with its ends cut to whole numbers.
TEST(RandomDraw, AdaptersDrawFloatRangesThroughTheirValue) {
    fw::RandomHelper::Seed(7);
    const float t = fw::RandomHelper::Range(0.0f, 1.0f);
    fw::RandomHelper::Seed(7);
    RandomHelperDraw helperDraw;
    EXPECT_FLOAT_EQ(helperDraw.Range(0.25f, 0.75f), (1.0f - t) * 0.25f + t * 0.75f);
    static_assert(std::is_same_v<decltype(helperDraw.Range(0.25f, 0.75f)), float>);
    static_assert(std::is_same_v<decltype(EngineRandomDraw().Range(0.25f, 0.75f)), float>);
    static_assert(std::is_same_v<decltype(ProcessRandomDraw().Range(0.25f, 0.75f)), float>);
}

}  // namespace
}  // namespace games
