// The colour-connect level checker on the shipped level files (every level the game list counts
// present and sound with one solution, no file past the counts, boards and the solver's work
// growing from Easy to Hard, printed per difficulty with the checker's time) and on crafted bad
// levels, each failing with its fault named; the solver on its own.
#include "tools/colorconnect/level_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>

#include "framework/util/enum_table.h"
#include "tools/colorconnect/connect_solver.h"
#include "tests/tools/shipped_tree.h"

namespace {

using tools_test::Joined;
using tools_test::ListedCounts;
using tools_test::ReadFile;
using tools_test::SourceTree;
using games::colorconnect::CellPoint;

// The game list's colour-connect counts.
std::array<int, 3> Counts() {
    const std::vector<int> listed = ListedCounts("ColorConnect");
    if (listed.size() != 3) return {};
    return {listed[0], listed[1], listed[2]};
}

// A level text of pairs, each given by its path of cells.
std::string Level(int n, const std::vector<std::vector<CellPoint>>& paths) {
    std::string out = "{\"rowcols\": " + std::to_string(n) + ", \"roboticConfigDatas\": [";
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const auto& p = paths[k];
        out += std::string(k ? ", " : "") + "{\"Headx_Y\": \"" + games::colorconnect::CellPointText(p.front()) + "\", \"Tailx_Y\": \"" +
               games::colorconnect::CellPointText(p.back()) + "\", \"Pathx_Ys\": [";
        for (std::size_t i = 0; i < p.size(); ++i) out += std::string(i ? ", \"" : "\"") + games::colorconnect::CellPointText(p[i]) + "\"";
        out += "]}";
    }
    return out + "]}";
}

// Each row a pair, its cells split into runs of the given lengths.
std::vector<std::vector<CellPoint>> Rows(int n, const std::vector<int>& runs) {
    std::vector<std::vector<CellPoint>> paths;
    for (int x = 0; x < n; ++x) {
        int y = 0;
        for (int run : runs) {
            paths.emplace_back();
            for (int k = 0; k < run; ++k) paths.back().push_back({x, y++});
        }
    }
    return paths;
}

// One pair from the bottom left corner to the top along rows, turning at each end.
std::vector<std::vector<CellPoint>> Snake(int n) {
    std::vector<CellPoint> path;
    for (int x = 0; x < n; ++x) {
        for (int k = 0; k < n; ++k) path.push_back({x, x % 2 ? n - 1 - k : k});
    }
    return {path};
}

TEST(ColorConnectLevelCheckTest, TheShippedLevelsAreEveryCountedOneSoundWithOneSolution) {
    const std::array<int, 3> counts = Counts();
    ASSERT_EQ(counts, (std::array<int, 3>{150, 150, 150})) << "the game list counts what the bundle holds";
    const auto start = std::chrono::steady_clock::now();
    const tools::ConnectCheck check = tools::CheckColorConnectLevels(SourceTree() / "res/colorconnect", counts);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(Joined(check.faults), "");
    ASSERT_EQ(check.figures.size(), 3u);
    double lastMean = 0;
    int lastMax = 0;
    for (const tools::ConnectDifficultyFigures& f : check.figures) {
        std::cout << fw::EnumToString(f.difficulty) << ": " << f.levels << " levels, boards " << f.minSize << "-" << f.maxSize << ", "
                  << f.minPairs << "-" << f.maxPairs << " pairs, solver steps mean " << f.meanSteps << " (most " << f.maxSteps << ")\n";
        EXPECT_EQ(f.levels, 150);
        EXPECT_GT(f.minSize, lastMax) << "larger boards than the difficulty before";
        EXPECT_GT(f.meanSteps, lastMean) << "more work to solve than the difficulty before";
        lastMax = f.maxSize;
        lastMean = f.meanSteps;
    }
    std::cout << "checked " << counts[0] + counts[1] + counts[2] << " levels in " << seconds << " s\n";
}

TEST(ColorConnectLevelCheckTest, CraftedBadLevelsFailNamingTheirFault) {
    const tools::ConnectRange easy = tools::kColorConnectRanges[0], hard = tools::kColorConnectRanges[2];
    const std::string good = ReadFile(SourceTree() / "res/colorconnect/ColorConnect_Easy_1.json");
    ASSERT_EQ(Joined(tools::CheckColorConnectLevel("ColorConnect_Easy_1", good, easy)), "");

    std::vector<std::vector<CellPoint>> gap = Rows(5, {5});
    gap[2].erase(gap[2].begin() + 2);
    std::vector<std::vector<CellPoint>> shared = Rows(5, {5});
    shared[1].back() = {0, 4};  // its tail on the first row's
    std::vector<std::vector<CellPoint>> uncovered = Rows(5, {5});
    uncovered[4].pop_back();
    struct Case {
        const char* what;
        std::string text;
        tools::ConnectRange range;
        const char* fault;
    };
    const Case cases[] = {
        {"no level", "{\"rowcols\": 5", easy, "the text is no level"},
        {"a gap", Level(5, gap), easy, "pair 2: the path jumps at 2_3"},
        {"two pairs on one cell", Level(5, shared), easy, "pair 1: an end dot shares its cell with another"},
        {"an uncovered cell", Level(5, uncovered), easy, "the paths leave 1 cells empty"},
        {"a second solution", Level(5, Snake(5)), easy, "a second solution"},
        {"a board too large", Level(7, Rows(7, {7})), easy, "a board of 7 × 7, outside 5 to 6"},
        {"neighbouring dots on Easy", Level(5, Rows(5, {2, 3})), easy, "pair 0's dots are neighbours"},
        {"too many pairs", Level(10, Rows(10, {5, 5})), hard, "20 pairs, more than 12"},
    };
    for (const Case& c : cases) {
        const std::string faults = Joined(tools::CheckColorConnectLevel("ColorConnect_Easy_9", c.text, c.range));
        EXPECT_NE(faults.find(std::string("ColorConnect_Easy_9: ") + c.fault), std::string::npos) << c.what << ":\n" << faults;
    }
    // Neighbouring dots are fine from Medium on.
    EXPECT_EQ(Joined(tools::CheckColorConnectLevel("m", Level(8, Rows(8, {2, 6})), tools::kColorConnectRanges[1])).find("neighbours"),
              std::string::npos);

    // A folder: a smaller board after a larger, a counted level missing, a level past the count.
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / ("colorconnect_check_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(SourceTree() / "res/colorconnect/ColorConnect_Easy_150.json", folder / "ColorConnect_Easy_1.json");
    std::filesystem::copy_file(SourceTree() / "res/colorconnect/ColorConnect_Easy_1.json", folder / "ColorConnect_Easy_2.json");
    std::filesystem::copy_file(SourceTree() / "res/colorconnect/ColorConnect_Easy_1.json", folder / "ColorConnect_Easy_4.json");
    const std::string all = Joined(tools::CheckColorConnectLevels(folder, {3, 0, 0}).faults);
    EXPECT_NE(all.find("ColorConnect_Easy_2: a smaller board than the level before"), std::string::npos) << all;
    EXPECT_NE(all.find("ColorConnect_Easy_3: missing"), std::string::npos) << all;
    EXPECT_NE(all.find("ColorConnect_Easy_4: a level file past the game list's count"), std::string::npos) << all;
    std::filesystem::remove_all(folder);
}

TEST(ColorConnectSolverTest, CountsSolutionsUpToTheLimitAndGivesUpPastItsSteps) {
    using Pairs = std::vector<std::pair<CellPoint, CellPoint>>;
    // Two columns of a 2 × 2 board: one way.
    const tools::ConnectSolveResult two = tools::SolveColorConnect(2, Pairs{{{0, 0}, {1, 0}}, {{1, 1}, {0, 1}}});
    EXPECT_EQ(two.solutions, 1);
    ASSERT_EQ(two.first.size(), 2u);
    EXPECT_EQ(two.first[1], (tools::ConnectPath{{1, 1}, {0, 1}}));
    // Corner to corner of a 3 × 3 board: the snakes by rows and by columns.
    EXPECT_EQ(tools::SolveColorConnect(3, Pairs{{{0, 0}, {2, 2}}}, 100).solutions, 2);
    EXPECT_EQ(tools::SolveColorConnect(3, Pairs{{{0, 0}, {2, 2}}}, 1).solutions, 1);
    // Opposite corners of a 2 × 2 board cannot both be joined; dots on one cell or off the board
    // have no solution.
    EXPECT_EQ(tools::SolveColorConnect(2, Pairs{{{0, 0}, {1, 1}}, {{0, 1}, {1, 0}}}).solutions, 0);
    EXPECT_EQ(tools::SolveColorConnect(2, Pairs{{{0, 0}, {1, 0}}, {{1, 0}, {0, 1}}}).solutions, 0);
    EXPECT_EQ(tools::SolveColorConnect(2, Pairs{{{0, 0}, {2, 0}}}).solutions, 0);
    const tools::ConnectSolveResult cut = tools::SolveColorConnect(6, Pairs{{{0, 0}, {5, 5}}}, 2, 5);
    EXPECT_TRUE(cut.gaveUp);
    EXPECT_EQ(cut.steps, 6u);
}

}  // namespace
