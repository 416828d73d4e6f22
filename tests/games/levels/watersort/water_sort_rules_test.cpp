// Water-sort rules without the scene: the level table and its checks, ids, the guide level, the
// colour test, tube questions, the pour rule, undo writes, solved and stuck rows, hidden slots and
// the undo list.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "games/levels/watersort/water_sort_levels.h"

namespace games::watersort {
namespace {

const engine::Color kRed = GetWaterColorWithId(1);
const engine::Color kBlue = GetWaterColorWithId(10);
const engine::Color E = kEmptyColor;

// A tube from four colour ids, top first; every id other than 0 counts as a unit.
Tube T(std::array<int, 4> ids) {
    Tube::Slots slots;
    int units = 0;
    for (int s = 0; s < 4; ++s) {
        slots[static_cast<std::size_t>(s)] = GetWaterColorWithId(ids[static_cast<std::size_t>(s)]);
        units += ids[static_cast<std::size_t>(s)] != 0 ? 1 : 0;
    }
    return Tube(slots, units);
}

std::vector<std::string> Slots(const LevelsItem& item, std::size_t tube) { return item.tubes.at(tube); }

TEST(WaterSortLevelsTest, TubeTextsBecomeDecimalColourIdsTopFirst) {
    const LevelsItem item = LevelInfoToLevelsItem({7, "0000a0C0" "0052"});
    EXPECT_EQ(item.puzzle_id, 7);
    ASSERT_EQ(item.tubes.size(), 3u);
    EXPECT_EQ(Slots(item, 0), (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(Slots(item, 1), (std::vector<std::string>{"10", "0", "12", "0"}));
    EXPECT_EQ(Slots(item, 2), (std::vector<std::string>{"0", "0", "5", "2"}));

    const LevelsItem guide = WaterSortConfigs::GetGuideLevelItem();
    EXPECT_EQ(guide.puzzle_id, 0);
    ASSERT_EQ(guide.tubes.size(), 3u);
    EXPECT_EQ(Slots(guide, 0), (std::vector<std::string>{"0", "5", "2", "2"}));
    EXPECT_EQ(Slots(guide, 1), (std::vector<std::string>{"0", "5", "2", "5"}));
    EXPECT_EQ(Slots(guide, 2), (std::vector<std::string>{"0", "0", "0", "0"}));
    const std::vector<Tube> tubes = TubesOf(guide);
    EXPECT_EQ(tubes[0].Units(), 3);
    EXPECT_EQ(tubes[2].Units(), 0);
}

TEST(WaterSortLevelsTest, LevelIdsPerDifficulty) {
    EXPECT_EQ(LevelId(hub::GameDifficulty::Easy, 5), 5);
    EXPECT_EQ(LevelId(hub::GameDifficulty::Medium, 5), 305);
    EXPECT_EQ(LevelId(hub::GameDifficulty::Hard, 5), 605);
    EXPECT_EQ(LevelId(hub::GameDifficulty::None, 5), 5);
}

TEST(WaterSortLevelsTest, TheTableSkipsBadAndRepeatedEntriesWithOneErrorEach) {
    engine::LogCapture log;
    const auto table = ParseLevelTable(R"([
        {"l": 1, "d": "00110011"},
        {"l": 2, "d": "0011001"},
        {"l": 3, "d": "00d10011"},
        {"l": 4, "d": "01010011"},
        {"l": 5, "d": "00AB00bC"},
        {"l": 1, "d": "00220022"},
        {"l": 6},
        {"l": 7, "d": "00110011", "x": 1},
        {"l": "8", "d": "00110011"},
        {"l": 9, "d": ""},
        [1, 2]])");
    ASSERT_TRUE(table) << table.Error();
    std::vector<int> ids;
    for (const auto& [id, info] : table.Value()) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{1, 5}));
    EXPECT_EQ(table->At(1).d, "00110011");  // the first of an id wins
    EXPECT_EQ(log.Count("WaterSortConfigs: entry"), 9);
    EXPECT_TRUE(log.Contains("no colour of 0-9 or a-c"));
    EXPECT_TRUE(log.Contains("empty slot below water"));
    EXPECT_TRUE(log.Contains("level 1 repeats"));

    EXPECT_FALSE(ParseLevelTable("{\"l\": 1}"));
    EXPECT_FALSE(ParseLevelTable("[{"));
}

TEST(WaterSortLevelsTest, TheConfigsReportAMissingTableOrLevelAndReadTheTableOnce) {
    WaterSortConfigs& configs = WaterSortConfigs::S();
    int reads = 0;
    configs.UseTextSource([&reads]() -> std::optional<std::string> {
        ++reads;
        return std::string(R"([{"l": 305, "d": "00110011"}])");
    });
    engine::LogCapture log;
    const std::optional<LevelsItem> medium5 = configs.GetLevelItem(hub::GameDifficulty::Medium, 5);
    ASSERT_TRUE(medium5);
    EXPECT_EQ(medium5->puzzle_id, 305);
    EXPECT_FALSE(configs.GetLevelItem(hub::GameDifficulty::Easy, 5));
    EXPECT_EQ(log.Count("has no level 5 (id 5)"), 1);
    EXPECT_EQ(reads, 1);

    configs.UseTextSource([]() -> std::optional<std::string> { return std::nullopt; });
    EXPECT_FALSE(configs.GetLevelItem(hub::GameDifficulty::Easy, 1));
    EXPECT_EQ(log.Count("is missing"), 1);
    configs.UseTextSource({});
}

TEST(WaterSortColorsTest, ColourTableAndEqualityThreshold) {
    EXPECT_EQ(GetWaterColorWithId(5), (engine::Color{0x87 / 255.0f, 0x29 / 255.0f, 1, 1}));
    for (int id : {0, 13, 15, -1}) EXPECT_EQ(GetWaterColorWithId(id), kEmptyColor) << id;
    // 1e-10 in all is the threshold: 0.7e-5 off in one channel (4.9e-11) is equal, 1.1e-5 is not.
    EXPECT_TRUE(SameColor(kRed, engine::Color{kRed.r + 0.7e-5f, kRed.g, kRed.b, 1}));
    EXPECT_FALSE(SameColor(kRed, engine::Color{kRed.r + 1.1e-5f, kRed.g, kRed.b, 1}));
    EXPECT_FALSE(SameColor(E, engine::Color::Clear()));
}

TEST(WaterSortTubeTest, TopRunAndFreeSpace) {
    struct Case {
        std::array<int, 4> tube;
        int runColor, runCount;
        int spaceColor, spaceCount;
    };
    const Case cases[] = {
        {{0, 1, 1, 10}, 1, 2, 1, 1},   // a run of two above another colour
        {{1, 1, 1, 1}, 0, 0, 0, 0},    // complete: nothing to pour, no room
        {{0, 0, 0, 0}, 0, 0, 0, 4},    // empty
        {{0, 0, 10, 1}, 10, 1, 10, 2},
        {{2, 1, 2, 2}, 2, 1, 0, 0},    // full but mixed
        {{0, 10, 10, 10}, 10, 3, 10, 1},
    };
    for (const Case& c : cases) {
        const Tube t = T(c.tube);
        const WaterRun run = t.TopRun();
        const WaterRun space = t.FreeSpace();
        EXPECT_TRUE(SameColor(run.color, GetWaterColorWithId(c.runColor))) << c.tube[0] << c.tube[1] << c.tube[2] << c.tube[3];
        EXPECT_EQ(run.count, c.runCount) << c.tube[0] << c.tube[1] << c.tube[2] << c.tube[3];
        EXPECT_TRUE(SameColor(space.color, GetWaterColorWithId(c.spaceColor)));
        EXPECT_EQ(space.count, c.spaceCount);
    }
    EXPECT_EQ(T({0, 10, 10, 10}).TopRun(true).count, 1);  // Daily pours one unit at a time
}

TEST(WaterSortTubeTest, PourRule) {
    struct Case {
        std::array<int, 4> source, target;
        std::optional<int> moved;
    };
    const Case cases[] = {
        {{0, 1, 1, 1}, {0, 1, 2, 2}, 1},          // three reds onto a red top with one free slot
        {{0, 0, 1, 1}, {0, 0, 0, 0}, 2},          // onto an empty tube
        {{0, 0, 1, 1}, {0, 0, 2, 2}, std::nullopt},  // another top colour
        {{0, 0, 1, 1}, {2, 1, 1, 1}, std::nullopt},  // no room
        {{1, 1, 1, 1}, {0, 0, 0, 0}, std::nullopt},  // a complete tube pours nothing
        {{0, 0, 0, 0}, {0, 0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<Tube> row{T(c.source), T(c.target)};
        EXPECT_EQ(PourNow(row, 0, 1), c.moved);
        if (c.moved) {
            EXPECT_EQ(row[0].Units() + row[1].Units(), T(c.source).Units() + T(c.target).Units());
            EXPECT_EQ(row[0].EmptySlots(), 4 - row[0].Units());
            EXPECT_EQ(row[1].EmptySlots(), 4 - row[1].Units());
        }
    }
    std::vector<Tube> row{T({0, 1, 1, 1}), T({0, 1, 2, 2})};
    ASSERT_EQ(PourNow(row, 0, 1), 1);
    EXPECT_EQ(row[0].Colors(), T({0, 0, 1, 1}).Colors());
    EXPECT_EQ(row[1].Colors(), T({1, 1, 2, 2}).Colors());
    EXPECT_FALSE(PourNow(row, 0, 0));
    EXPECT_FALSE(PourNow(row, 0, 2));
}

TEST(WaterSortTubeTest, UndoWritesRestoreBothTubesAndRefuseWritesPastTheTop) {
    Tube source = T({0, 0, 0, 1});
    Tube target = T({0, 1, 1, 2});
    EXPECT_TRUE(source.SetColor(2, kRed));
    EXPECT_TRUE(target.SetColor(-2, kRed));
    EXPECT_EQ(source.Colors(), T({0, 1, 1, 1}).Colors());
    EXPECT_EQ(source.Units(), 3);
    EXPECT_EQ(target.Colors(), T({0, 0, 0, 2}).Colors());
    EXPECT_EQ(target.Units(), 1);

    // Out of step (more units than room): slots 0 to 3 only, the count moved by what was written.
    Tube full = T({0, 2, 2, 2});
    EXPECT_FALSE(full.SetColor(3, kRed));
    EXPECT_EQ(full.Colors(), T({1, 2, 2, 2}).Colors());
    EXPECT_EQ(full.Units(), 4);
    Tube empty = T({0, 0, 0, 0});
    EXPECT_FALSE(empty.SetColor(-2, kRed));
    EXPECT_EQ(empty.Units(), 0);
}

TEST(WaterSortTubeTest, SolvedAndStuckRows) {
    const std::vector<Tube> solved{T({1, 1, 1, 1}), T({0, 0, 0, 0}), T({2, 2, 2, 2})};
    EXPECT_TRUE(IsSolved(solved));
    EXPECT_FALSE(IsStuck(solved));  // an empty tube: never stuck
    // The run of two reds could go only onto a red top with one free slot: stuck.
    const std::vector<Tube> stuck{T({1, 1, 2, 10}), T({0, 1, 10, 2}), T({2, 2, 10, 10})};
    EXPECT_FALSE(IsSolved(stuck));
    EXPECT_TRUE(IsStuck(stuck));
    const std::vector<bool> busy{true, false, true};
    EXPECT_FALSE(IsStuck(stuck, busy));  // a tube in a pour: not stuck yet
    const std::vector<Tube> open{T({0, 0, 1, 1}), T({0, 0, 1, 2}), T({2, 2, 2, 1})};
    EXPECT_FALSE(IsStuck(open));
    const std::vector<Tube> allSettled{T({1, 1, 1, 1}), T({2, 2, 2, 2})};
    EXPECT_FALSE(IsStuck(allSettled));
}

TEST(WaterSortTubeTest, HiddenSlotsOfQuestionAndDailyTubes) {
    EXPECT_EQ(InitialHidden(false, true, false), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(InitialHidden(false, false, true), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(InitialHidden(true, true, true), (std::vector<bool>(4, false)));

    // Question: after a pour left (empty, red, blue, yellow) with all below the top hidden, the
    // top unit and the one below it show; the rest stays one hidden run at the bottom.
    std::vector<bool> hidden{true, true, true, true};
    ReduceEndHandle(T({0, 1, 10, 2}), WaterSortLevelState::Question, hidden);
    EXPECT_EQ(hidden, (std::vector<bool>{false, false, true, true}));
    hidden = {false, true, false, true};
    ReduceEndHandle(T({1, 10, 2, 1}), WaterSortLevelState::Question, hidden);
    EXPECT_EQ(hidden, (std::vector<bool>{false, false, false, true}));
    hidden = {true, true, true, true};
    ReduceEndHandle(T({1, 1, 1, 1}), WaterSortLevelState::Question, hidden);
    EXPECT_EQ(hidden, (std::vector<bool>(4, false)));

    hidden = {false, false, false, false};
    ReduceEndHandle(T({0, 0, 1, 2}), WaterSortLevelState::Daily, hidden);
    EXPECT_EQ(hidden, (std::vector<bool>{false, false, true, true}));
    hidden = {false, true, false, true};
    ReduceEndHandle(T({0, 0, 1, 2}), WaterSortLevelState::Normal, hidden);
    EXPECT_EQ(hidden, (std::vector<bool>{false, true, false, true}));
}

TEST(WaterSortDataManagerTest, UndoListPushPopEmpty) {
    WaterSortDataManager::Clear();
    EXPECT_TRUE(WaterSortDataManager::GetRetreat());
    EXPECT_FALSE(WaterSortDataManager::UserRetreat());
    WaterSortDataManager::UserOperation(0, 2, 1, kRed);
    WaterSortDataManager::UserOperation(1, 0, 2, kBlue);
    const std::optional<OperationEvent> last = WaterSortDataManager::UserRetreat();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->BottleID, 1);
    EXPECT_EQ(last->TargetBottleID, 0);
    EXPECT_EQ(last->WaterNumber, 2);
    EXPECT_FALSE(WaterSortDataManager::GetRetreat());
    EXPECT_EQ(WaterSortDataManager::UserRetreat()->BottleID, 0);
    EXPECT_TRUE(WaterSortDataManager::GetRetreat());
}

}  // namespace
}  // namespace games::watersort
