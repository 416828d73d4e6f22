// The water-sort level checker on the shipped table (every level the game list counts sound and
// proven solvable by its committed solution, colours and solution lengths growing from Easy to
// Hard, printed per difficulty) and on crafted bad levels, each failing with its fault named; the
// solver on its own.
#include "tools/watersort/level_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "tests/tools/shipped_tree.h"

namespace {

using tools_test::Joined;
using tools_test::ListedCounts;
using tools_test::ReadFile;
using tools_test::SourceTree;

TEST(WaterSortLevelCheckTest, TheShippedTableHoldsEveryCountedLevelSoundAndSolvable) {
    const std::vector<int> counts = ListedCounts("WaterSort");
    ASSERT_EQ(counts, (std::vector<int>{300, 300, 300})) << "the game list counts what the table holds";
    const std::string table = ReadFile(SourceTree() / "res/watersort/water_sort_level_data.json");
    const tools::WaterSortSolutions solutions = tools::ParseWaterSortSolutions(ReadFile(SourceTree() / "tools/watersort/solutions.txt"));
    EXPECT_EQ(solutions.size(), 900u);
    const tools::WaterSortCheck check = tools::CheckWaterSortLevels(table, 300, solutions);
    EXPECT_EQ(Joined(check.faults), "");
    ASSERT_EQ(check.figures.size(), 3u);
    double lastMean = 0;
    int lastMax = 0;
    for (const tools::DifficultyFigures& f : check.figures) {
        std::cout << fw::EnumToString(f.difficulty) << ": " << f.levels << " levels, " << f.minColors << "-" << f.maxColors
                  << " colours, solutions of " << f.minMoves << "-" << f.maxMoves << " pours (mean " << f.meanMoves << ")\n";
        EXPECT_EQ(f.levels, 300);
        EXPECT_GT(f.minColors, lastMax) << "more colours than the difficulty before";
        EXPECT_GT(f.meanMoves, lastMean) << "longer solutions than the difficulty before";
        lastMax = f.maxColors;
        lastMean = f.meanMoves;
    }
}

TEST(WaterSortLevelCheckTest, CraftedBadLevelsFailNamingTheirFault) {
    const tools::DifficultyRange easy = tools::kWaterSortRanges[0];
    struct Case {
        const char* d;
        const char* fault;
    };
    const Case cases[] = {
        {"1122" "3311" "2233" "d000" "0000", "no colour of 0-9 or a-c"},
        {"1122" "3311" "2233" "0500" "0000", "empty slot below water"},
        {"1122" "3311" "2233" "0001" "0000", "colour 1 has 5 units"},
        {"1111" "2222" "3333" "0000" "0000", "solved at the start"},
        {"1112" "2221" "3333" "0000" "0000", "a tube is complete at the start"},
        {"1122" "3311" "2233" "0000" "0000" "0000", "3 empty tubes"},
        {"1212" "2121" "0000", "2 colours, outside 3 to 5"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(Joined(tools::CheckWaterSortLevel(7, c.d, easy, nullptr)).find(c.fault), std::string::npos) << c.d << ": " << c.fault;
    }
    // Two full mixed tubes without room: no pour, no solution; and a wrong committed solution does
    // not prove a solvable level either.
    const tools::DifficultyRange any{hub::GameDifficulty::None, 1, 12, -1};
    const std::string unsolvable = "1212" "2121";
    const std::vector<std::string> faults = tools::CheckWaterSortLevel(9, unsolvable, any, nullptr);
    EXPECT_NE(Joined(faults).find("level 9: no solution"), std::string::npos) << Joined(faults);
    const std::vector<tools::Pour> wrong{{0, 3}};
    int moves = 0;
    EXPECT_EQ(Joined(tools::CheckWaterSortLevel(1, "11223311223300000000", easy, &wrong, &moves)), "");
    EXPECT_GT(moves, 1) << "solved by the search instead";

    // A table: a missing level, a repeated one, and colours that fall within a difficulty.
    const tools::WaterSortCheck check =
        tools::CheckWaterSortLevels(R"([{"l": 1, "d": "1122334411223344000000000000"}, {"l": 1, "d": "11223311223300000000"},
                                       {"l": 2, "d": "11223311223300000000"}])",
                                    3);
    const std::string all = Joined(check.faults);
    EXPECT_NE(all.find("level 1 occurs twice"), std::string::npos) << all;
    EXPECT_NE(all.find("level 3 is missing"), std::string::npos) << all;
    EXPECT_NE(all.find("level 2: fewer colours than the level before"), std::string::npos) << all;
}

TEST(WaterSortLevelCheckTest, TheSolverFindsSolutionsThatReplayByThePourRule) {
    const auto tubes = games::watersort::TubesOf(games::watersort::LevelInfoToLevelsItem({1, "22113223113300000000"}));
    const tools::WaterSortSolveResult solved = tools::SolveWaterSort(tubes);
    ASSERT_TRUE(solved.solution);
    std::vector<games::watersort::Tube> replay = tubes;
    for (const tools::Pour& p : *solved.solution) ASSERT_TRUE(games::watersort::PourNow(replay, p.first, p.second));
    EXPECT_TRUE(games::watersort::IsSolved(replay));
    const tools::WaterSortSolveResult tooFew = tools::SolveWaterSort(tubes, 3);
    EXPECT_TRUE(tooFew.gaveUp);
    EXPECT_FALSE(tooFew.solution);
}

}  // namespace
