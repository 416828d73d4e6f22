// The two-dots level checker on the shipped levels (every level the game list counts sound, its
// routes drawn through the game's line rules to the win; the figures and the check's time
// printed per difficulty) and on crafted bad levels and routes, each failing with its fault named.
#include "tools/twodots/level_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "tests/support/temp_dir.h"
#include "tests/tools/shipped_tree.h"

namespace {

using tools_test::Joined;
using tools_test::ListedCounts;
using tools_test::ReadFile;
using tools_test::SourceTree;

using engine::Vector2;
using games::twodots::TwodotsLevelData;

// The game list's two-dots counts by difficulty.
std::map<hub::GameDifficulty, int> Counts() {
    // The counts come in the order Easy, Medium, Hard. A game missing from the list gives an empty
    // vector, hence an empty map, which the size check in the test below turns into a failure.
    const std::vector<int> counts = ListedCounts("TwoDots");
    if (counts.size() != 3) return {};
    return {{hub::GameDifficulty::Easy, counts[0]}, {hub::GameDifficulty::Medium, counts[1]}, {hub::GameDifficulty::Hard, counts[2]}};
}

TEST(TwodotsLevelCheckTest, TheShippedLevelsAreSoundAndTheirRoutesWinThem) {
    const auto counts = Counts();
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [difficulty, count] : counts) EXPECT_EQ(count, 100) << "the game list counts what res/twodots holds";
    // The time printed covers reading and parsing the routes as well as the check itself.
    const auto started = std::chrono::steady_clock::now();
    const tools::TwodotsRoutes routes = tools::ParseTwodotsRoutes(ReadFile(SourceTree() / "tools/twodots/routes.txt"));
    const tools::TwodotsCheck check = tools::CheckTwodotsLevels(SourceTree() / "res/twodots", counts, routes);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(Joined(check.faults), "");
    EXPECT_EQ(routes.size(), 300u);
    ASSERT_EQ(check.figures.size(), 3u);
    int lastMax = 0;
    for (const tools::TwodotsFigures& f : check.figures) {
        std::cout << fw::EnumToString(f.difficulty) << ": " << f.levels << " levels, " << f.minColors << "-" << f.maxColors
                  << " colour ids, routes winding " << f.meanDetour << " times the straight distance, lines of up to " << f.longestLine
                  << " points\n";
        EXPECT_EQ(f.levels, 100);
        // The colour ranges of the difficulties may not touch: if one reaches 4 colours, the next
        // must start at 5 or more. This relies on the figures coming in order of rising
        // difficulty.
        EXPECT_GT(f.minColors, lastMax) << "more colours than the difficulty before";
        EXPECT_LT(f.longestLine, 500);
        lastMax = f.maxColors;
    }
    std::cout << "checked in " << seconds << " s\n";
}

// A sound Easy level: a square, three pairs across it, straight routes.
struct Crafted {
    TwodotsLevelData level;
    std::vector<tools::TwodotsRoute> routes;
};

Crafted Sound() {
    Crafted c;
    c.level.towDotBoardData.boardPos = {{-400, -400}, {400, -400}, {400, 400}, {-400, 400}};
    // Pair id lies at indices 2 * id and 2 * id + 1, left dot first, so dots 4 and 5 are the pair
    // at height 0. The bad cases below name dots by these indices; changing the order here changes
    // their expected texts.
    const float rows[3] = {-200, 200, 0};
    for (int id = 0; id < 3; ++id) {
        c.level.towDotNodeDatas.push_back({id, {-200, rows[id]}});
        c.level.towDotNodeDatas.push_back({id, {200, rows[id]}});
        c.routes.push_back({id, {{-200, rows[id]}, {200, rows[id]}}});
    }
    return c;
}

const tools::TwodotsRange kEasy = tools::kTwodotsRanges[0];

// Routes are checked only when the level itself has no fault, so a case that spoils the level
// reports nothing about its routes.
std::vector<std::string> AllFaults(const Crafted& c) {
    std::vector<std::string> faults = tools::CheckTwodotsLevel("Twodots_Easy_9", c.level, kEasy);
    if (faults.empty()) faults = tools::CheckTwodotsRoutes("Twodots_Easy_9", c.level, c.routes);
    return faults;
}

TEST(TwodotsLevelCheckTest, CraftedBadLevelsAndRoutesFailNamingTheirFault) {
    // The unspoiled level must be free of faults, or a fault found below could not be put down to
    // its case's change.
    EXPECT_EQ(Joined(AllFaults(Sound())), "");
    struct Case {
        const char* fault;
        std::function<void(Crafted&)> spoil;
    };
    // The written return type matters: without it the lambda would return a copy, and the spoiling
    // assignment would be lost.
    auto dot = [](Crafted& c, int i) -> games::twodots::TwodotsPosData& { return c.level.towDotNodeDatas[static_cast<std::size_t>(i)].pos; };
    auto corners = [](Crafted& c) -> std::vector<games::twodots::TwodotsPosData>& { return c.level.towDotBoardData.boardPos; };
    // Level cases first. Dot 0 moved to x = -370 is 30 from the left edge at -400. Both dots of a
    // pair get id 7, so the count of two still holds and only the range is broken. Swapping
    // corners 1 and 2 turns edges 0 and 2 into crossing diagonals. Cutting the list to 4 dots
    // leaves 2 colour ids.
    const Case cases[] = {
        {"dot 0 is 30.0 from the outline, under 60", [&](Crafted& c) { dot(c, 0) = {-370, -200}; }},
        {"colour id 0 has 3 dots, not 2", [](Crafted& c) { c.level.towDotNodeDatas.push_back({0, {0, -300}}); }},
        {"colour id 7 lies outside 0 to 6", [](Crafted& c) { c.level.towDotNodeDatas[4].colorId = c.level.towDotNodeDatas[5].colorId = 7; }},
        {"the outline crosses itself (edges 0 and 2)", [&](Crafted& c) { std::swap(corners(c)[1], corners(c)[2]); }},
        {"the outline crosses itself (edges 0 and 1)", [&](Crafted& c) { corners(c).insert(corners(c).begin() + 2, {0, -400}); }},  // folds back
        {"outline corner 0 (-520.0, -400.0) lies outside the grid area", [&](Crafted& c) { corners(c)[0] = {-520, -400}; }},
        {"dot 2 (0.0, 450.0) lies outside the outline", [&](Crafted& c) { dot(c, 2) = {0, 450}; }},
        {"dots 4 and 5 are 80.0 apart, under 100", [&](Crafted& c) { dot(c, 5) = {-120, 0}; }},
        {"2 colour ids, outside 3 to 4", [](Crafted& c) { c.level.towDotNodeDatas.resize(4); }},
        {"the routes of colour ids 0 and 2 come 20.0 apart, under 30", [](Crafted& c) { c.routes[2].points = {{-200, 0}, {0, -180}, {200, 0}}; }},
        {"the route of colour id 2 comes 13.8 from the rim of dot 1, under 30",
         [](Crafted& c) { c.routes[2].points = {{-200, 0}, {220, -150}, {200, 0}}; }},
        {"the route of colour id 0 is 1076.0 long, not under 900",
         [](Crafted& c) { c.routes[0].points = {{-200, -200}, {-340, -340}, {340, -340}, {200, -200}}; }},
        {"the route of colour id 0 comes 0.0 from the outline, under 30",
         [](Crafted& c) { c.routes[0].points = {{-200, -200}, {0, -420}, {200, -200}}; }},
        {"the route of colour id 1 does not run from one of its dots' centres to the other's", [](Crafted& c) { c.routes[1].points.back() = {190, 200}; }},
        {"no route for colour id 2", [](Crafted& c) { c.routes.pop_back(); }},
        {"the route of colour id 1 is given twice", [](Crafted& c) { c.routes.push_back(c.routes[1]); }},
    };
    // Route cases, traced: the bend at (0, -180) is 20 from route 0 at height -200. The detour by
    // (220, -150) passes 53.8 from the centre of dot 1, less its radius of 40 gives 13.8. The
    // route by (-340, -340) measures 198 + 680 + 198 = 1076. The one by (0, -420) crosses the
    // outline, so its distance is 0.
    for (const Case& c : cases) {
        Crafted crafted = Sound();
        c.spoil(crafted);
        const std::string faults = Joined(AllFaults(crafted));
        // Only the expected fault is looked for, with the level's name before it; a case may raise
        // further faults.
        EXPECT_NE(faults.find(std::string("Twodots_Easy_9: ") + c.fault), std::string::npos) << c.fault << "\n" << faults;
    }
    // Eight colour ids: the game itself refuses the level's text.
    Crafted eight = Sound();
    // Ids 3 to 7 join the three of the sound level, which makes 8. Their columns stand 100 apart,
    // from x = -300 to 100.
    for (int id = 3; id < 8; ++id) {
        eight.level.towDotNodeDatas.push_back({id, {-300.0f + 100 * static_cast<float>(id - 3), -300}});
        eight.level.towDotNodeDatas.push_back({id, {-300.0f + 100 * static_cast<float>(id - 3), 300}});
    }
    const std::string refused = Joined(tools::CheckTwodotsLevelText("Twodots_Hard_3", games::twodots::WriteTwodotsLevelData(eight.level), tools::kTwodotsRanges[2]));
    EXPECT_NE(refused.find("Twodots_Hard_3: the game refuses it: the level has 8 colour ids, more than 7"), std::string::npos) << refused;
}

TEST(TwodotsLevelCheckTest, ARouteIsDrawnThroughTheLineRulesAsAFingerWould) {
    const Crafted c = Sound();
    // One board serves all the draws below: the second needs the line that the first finished.
    games::twodots::TwodotsBoard board(c.level);
    std::string failure;
    const int points = tools::DrawTwodotsRoute(board, c.routes[0], &failure);
    // 400 units at 2 apart, less the start dot's 40 and the end dot's, plus the seven end points.
    EXPECT_GT(points, 150) << failure;
    // By that count (400 - 80) / 2 + 7 = 167 points, so the bounds leave a little room on both
    // sides.
    EXPECT_LT(points, 170);
    // A route over the finished line fails where it meets it; the board keeps the first line.
    EXPECT_EQ(tools::DrawTwodotsRoute(board, {1, {{-200, 200}, {0, -300}, {200, 200}}}, &failure), -1);
    // The first leg falls from (-200, 200) to (0, -300) and meets the finished line at height -200
    // near x = -40.
    EXPECT_NE(failure.find("the line fails at ("), std::string::npos) << failure;
    EXPECT_TRUE(board.HasLine(0));
    // The failed line must be given up, so that the next draw can start from the same dot.
    EXPECT_FALSE(board.Drawing());
    // One that stops short of its other dot never finishes.
    EXPECT_EQ(tools::DrawTwodotsRoute(board, {1, {{-200, 200}, {100, 200}}}, &failure), -1);
    // The route ends at x = 100, while the rim of the other dot, centred at 200, begins at 160.
    EXPECT_EQ(failure, "the line never reaches its other dot");
}

TEST(TwodotsLevelCheckTest, TheFolderHoldsExactlyTheCountedLevelsEachWithRoutes) {
    tovex_test::TempDir dir;
    const Crafted c = Sound();
    tools::TwodotsRoutes routes;
    // With a count of 3, leaving out file 3 makes a gap and file 4 is one too many. Level 2 gets
    // no routes, so level 1 alone is complete.
    for (int n : {1, 2, 4}) {
        const std::string name = "Twodots_Easy_" + std::to_string(n);
        // The temporary stream closes at the end of the statement, so the file is fully written
        // before the check reads it.
        std::ofstream(dir / (name + ".json")) << games::twodots::WriteTwodotsLevelData(c.level);
        if (n != 2) routes[name] = c.routes;
    }
    // The closing brace is left out on purpose, so the text does not parse.
    std::ofstream(dir / "Twodots_Medium_1.json") << "{\"towDotNodeDatas\": []";
    const tools::TwodotsCheck check = tools::CheckTwodotsLevels(
        dir.Path(), {{hub::GameDifficulty::Easy, 3}, {hub::GameDifficulty::Medium, 1}, {hub::GameDifficulty::Hard, 0}}, routes);
    const std::string all = Joined(check.faults);
    EXPECT_NE(all.find("Twodots_Easy_2: no routes"), std::string::npos) << all;
    EXPECT_NE(all.find("Twodots_Easy_3 is missing"), std::string::npos) << all;
    EXPECT_NE(all.find("Twodots_Easy_4 lies beyond the game list's count of 3"), std::string::npos) << all;
    EXPECT_NE(all.find("Twodots_Medium_1: the game refuses it"), std::string::npos) << all;
    // The exact number shows that no file is reported for a second reason and that a Hard count of
    // 0 asks for no files.
    EXPECT_EQ(check.faults.size(), 4u) << all;
    EXPECT_EQ(check.figures[0].levels, 1);
}

TEST(TwodotsLevelCheckTest, RoutesReadBackAsWritten) {
    const tools::TwodotsRoute route{3, {{-100, 20.5f}, {0, 0}, {250, -480}}};
    // The text mixes a comment, a blank line and two routes of the same level, which must gather
    // under one key in the order given.
    const tools::TwodotsRoutes read =
        tools::ParseTwodotsRoutes("# a comment\n" + tools::WriteTwodotsRoute("Twodots_Hard_7", route) + "\n\nTwodots_Hard_7 4 1,2 3,4\n");
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read.at("Twodots_Hard_7").size(), 2u);
    EXPECT_EQ(read.at("Twodots_Hard_7")[0].colorId, 3);
    // Exact comparison works because 20.5 and the whole numbers have exact float values, so
    // nothing is lost on the way through text.
    EXPECT_EQ(read.at("Twodots_Hard_7")[0].points, route.points);
    EXPECT_EQ(read.at("Twodots_Hard_7")[1].points, (std::vector<Vector2>{{1, 2}, {3, 4}}));
}

}  // namespace
