/*
 * Checks small helpers that the hub's start-up and games lean on, each alone: number and position
 * conversions, the shuffle, dates counted from the install, the cached test groups and the
 * play-time counter. Tests that touch stored values build on HubStoreTest and move its virtual
 * clock by hand, so no result depends on the real time. Those that need only a clock or a scene
 * make their own Runtime before the first call that uses it. The random source is shared by the
 * whole process, which is why the shuffle test seeds it before each sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform_random.h"
#include "framework/runtime/c_secure_prefs.h"
#include "hub/ab_test_mgr.h"
#include "hub/game_mgr.h"
#include "hub/game_utilities.h"
#include "hub/time_utilities.h"
#include "tests/hub/hub_store_fixture.h"

namespace {

using hub::GameDifficulty;

TEST(GameUtilitiesTest, DifficultyDigitIsZeroOutsideOneToThree) {
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}};
    for (const auto& [value, digit] : cases) {
        EXPECT_EQ(hub::GameUtilities::GameDifficultyToInt(static_cast<GameDifficulty>(value)), digit) << value;
    }
}

TEST(GameUtilitiesTest, PolarOffsetDropsTheDepth) {
    // The angle is in degrees: x is 1 + 10·cos 90° = 1 and y is 2 + 10·sin 90° = 12, near rather
    // than equal because of rounding. The depth of 5 comes back as 0.
    const engine::Vector3 moved = hub::GameUtilities::GetPositionWithAngleAndDistance({1, 2, 5}, 10, 90);
    EXPECT_NEAR(moved.x, 1, 1e-5);
    EXPECT_NEAR(moved.y, 12, 1e-5);
    EXPECT_EQ(moved.z, 0);
}

// The draws a shuffle makes show in the next value the shared source gives.
TEST(GameUtilitiesTest, ShuffleDrawsOneNumberPerElementButTheFirst) {
    for (std::size_t n : {0u, 1u, 2u, 5u}) {
        std::vector<int> items(n);
        for (std::size_t i = 0; i < n; ++i) items[i] = static_cast<int>(i);
        engine::random::Seed(7);
        hub::GameUtilities::Shuffle(items);
        const int afterShuffle = engine::random::Range(0, 1000000);
        engine::random::Seed(7);
        // For 5 elements this makes 4 draws, for 0 or 1 none. The bounds need not be the shuffle's
        // own, as long as a draw moves the source on equally whatever its range.
        for (std::size_t i = 1; i < n; ++i) engine::random::Range(0, 2);
        EXPECT_EQ(engine::random::Range(0, 1000000), afterShuffle) << n;
        // Sorted, the items must be 0 to n-1 again, so none was lost or doubled; the shuffled
        // order itself is not checked.
        std::vector<int> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(sorted[i], static_cast<int>(i));
    }
}

class TimeUtilitiesTest : public tovex_test::HubStoreTest {
protected:
    // 23:30 on 2024-03-10 in UTC+9: the install is half an hour before local midnight.
    TimeUtilitiesTest() : HubStoreTest("JST-9", 2024, 3, 10, 23) {}
};

// Two rules are told apart from a 23:00 install. The first day follows the local calendar date and
// is over after 60 minutes, while the install days count full spans of 24 hours and turn to 1 only
// after 60 minutes plus 23 hours.
TEST_F(TimeUtilitiesTest, TheFirstDayEndsAtLocalMidnight) {
    EXPECT_FALSE(hub::TimeUtilities::IsFirstDay());  // no install date
    EXPECT_EQ(hub::TimeUtilities::InstallDays(), 0);
    fw::CSecurePrefs::SetString("game_app_install_date", "20240310230000", true);
    runtime.WallClock().AdvanceVirtual(59 * 60);  // 23:59
    EXPECT_TRUE(hub::TimeUtilities::IsFirstDay());
    EXPECT_EQ(hub::TimeUtilities::GetTodayDate(), "2024-03-10");
    runtime.WallClock().AdvanceVirtual(60);  // 00:00 local, one hour after the install
    EXPECT_FALSE(hub::TimeUtilities::IsFirstDay());
    EXPECT_EQ(hub::TimeUtilities::InstallDays(), 0);
    EXPECT_EQ(hub::TimeUtilities::GetTodayDate(), "2024-03-11");
    runtime.WallClock().AdvanceVirtual(23 * 3600);  // 24 h after the install
    EXPECT_EQ(hub::TimeUtilities::InstallDays(), 1);
    // Dates are stored as 14 digits without separators; a value in another form counts like a
    // missing install date.
    fw::CSecurePrefs::SetString("game_app_install_date", "2024-03-10", true);  // garbled
    EXPECT_FALSE(hub::TimeUtilities::IsFirstDay());
    EXPECT_EQ(hub::TimeUtilities::InstallDays(), 0);
}

TEST(TimeUtilitiesClockTest, EpochMillisecondsAndWeeks) {
    tovex_test::TzGuard tz("UTC");
    engine::RuntimeOptions options;
    options.virtualStartMicros = 1000;  // 1970-01-01 00:00:00.001 UTC
    engine::Runtime runtime(options);
    EXPECT_EQ(hub::TimeUtilities::CurrentTimeMillis(), 1);
    runtime.WallClock().SetVirtualNow(engine::Clock::FromUtc(2024, 12, 30, 12));
    // Weeks start on Monday and the one holding 1 January is week 1, unlike ISO weeks. In 2024
    // that day is a Monday, and 30 December is day 365, so 364 / 7 = 52 full weeks lie before it.
    // In 2023 the first Sunday is a week by itself, which makes 2 January week 2.
    EXPECT_EQ(hub::TimeUtilities::GetWeekOfYear(), 53);
    runtime.WallClock().SetVirtualNow(engine::Clock::FromUtc(2023, 1, 2, 12));  // the first Monday
    EXPECT_EQ(hub::TimeUtilities::GetWeekOfYear(), 2);
}

class ABTestMgrTest : public tovex_test::HubStoreTest {};

TEST_F(ABTestMgrTest, AnUnsetGroupIsZeroAndCachedUntilSet) {
    hub::ABTestMgr& tests = hub::ABTestMgr::S();
    EXPECT_EQ(tests.GetABTestGroup("ab_home_layout"), 0);
    // Writing to the store directly passes the manager's cache by; only SetAbTestGroup changes the
    // answer once a group was asked for.
    fw::CSecurePrefs::SetInt("ab_home_layout", 4, true);  // the cached 0 still answers
    EXPECT_EQ(tests.GetABTestGroup("ab_home_layout"), 0);
    tests.SetAbTestGroup("ab_home_layout", hub::ABGroup::TestGroupB);
    EXPECT_EQ(tests.GetABTestGroup("ab_home_layout"), 2);
    EXPECT_TRUE(OnDisk("ab_home_layout"));
}

TEST(GameMgrTest, HandsOnOnlyAboveThreeSeconds) {
    engine::Runtime runtime;
    hub::GameMgr* game = hub::GameMgr::S();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Owner().Name(), "GameMgr");
    game->Count(1.5f);
    game->Count(1.5f);
    EXPECT_FLOAT_EQ(game->PlayTime(), 3.0f);  // exactly 3.0 is held
    game->Count(0.016f);
    EXPECT_FLOAT_EQ(game->PlayTime(), 0.0f);  // 3.016 handed on, counting from 0 again
    // No Count call is made here: the manager has to be updated by the runtime's own step.
    runtime.Step();
    EXPECT_GT(game->PlayTime(), 0.0f);  // each frame counts
}

}  // namespace
