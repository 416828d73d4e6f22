#include "games/board/checkers/checkers_ai_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/games/board/checkers/map_text.h"
#include "tests/games/scripted_random_draw.h"

namespace games::checkers {
namespace {

using hub::GameDifficulty;
using test::MapOf;

// Blue's man on (5,1) can take (4,2) landing on (3,3); its man on (5,5) can only step.
constexpr std::array<std::string_view, 8> kCapture{
    "........", "........", ".b...b..", "..r.....", "........", "........", "........", "........"};
// Blue's man on (1,3) can be crowned on (0,2) or (0,4); nothing can capture.
constexpr std::array<std::string_view, 8> kCrown{
    "........", "........", ".....b..", "........", "........", "........", "...b....", "........"};
// Blue's king on (7,3) can jump to (5,1) or (5,5). From (5,5) one further jump ends on (3,7),
// the other goes on over (4,2) and (6,2) back to (7,3): four jumps in all.
constexpr std::array<std::string_view, 8> kChains{
    "...B....", "..r.r...", "........", "..r.r.r.", "........", "........", "........", "........"};
// Blue's man on (2,4) takes (1,3), is crowned on (0,2) and as a king takes (1,1) backwards.
constexpr std::array<std::string_view, 8> kCrownedJump{
    "........", "........", "........", "........", "........", "....b...", ".r.r....", "........"};

TEST(CheckersAIHelper, ChoosesByDifficultyWithScriptedDraws) {
    struct Case {
        const char* name;
        GameDifficulty difficulty;
        std::array<std::string_view, 8> map;
        std::vector<int> indices;
        std::vector<Point> expected;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        // Easy draws among every piece with a move and may step beside a capture.
        {"easy steps beside a capture", GameDifficulty::Easy, kCapture, {1, 0}, {{5, 5}, {4, 4}}, {"Range(0,2)", "Range(0,2)"}},
        {"easy may capture", GameDifficulty::Easy, kCapture, {0, 1}, {{5, 1}, {3, 3}}, {"Range(0,2)", "Range(0,2)"}},
        {"no difficulty is easy", GameDifficulty::None, kCapture, {1, 1}, {{5, 5}, {4, 6}}, {"Range(0,2)", "Range(0,2)"}},
        // Medium and Hard capture whatever is drawn.
        {"medium captures", GameDifficulty::Medium, kCapture, {0, 0}, {{5, 1}, {3, 3}}, {"Range(0,1)", "Range(0,1)"}},
        {"hard captures", GameDifficulty::Hard, kCapture, {0, 0}, {{5, 1}, {3, 3}}, {"Range(0,1)", "Range(0,1)"}},
        // Without a capture they crown a man from row 1; Easy moves any piece.
        {"medium crowns", GameDifficulty::Medium, kCrown, {0, 1}, {{1, 3}, {0, 4}}, {"Range(0,1)", "Range(0,2)"}},
        {"hard crowns", GameDifficulty::Hard, kCrown, {0, 0}, {{1, 3}, {0, 2}}, {"Range(0,1)", "Range(0,2)"}},
        {"easy ignores the crown", GameDifficulty::Easy, kCrown, {1, 0}, {{5, 5}, {4, 4}}, {"Range(0,2)", "Range(0,2)"}},
        // Hard keeps only the longest chain: the four-jump turn; the draws run innermost first.
        {"hard plays four jumps", GameDifficulty::Hard, kChains, {0, 1, 0, 0, 0},
         {{7, 3}, {5, 5}, {3, 3}, {5, 1}, {7, 3}},
         {"Range(0,1)", "Range(0,2)", "Range(0,1)", "Range(0,1)", "Range(0,1)"}},
        // Medium takes either continuation with equal chance.
        {"medium takes the short chain", GameDifficulty::Medium, kChains, {0, 1, 0, 0, 1}, {{7, 3}, {5, 5}, {3, 7}},
         {"Range(0,1)", "Range(0,2)", "Range(0,1)", "Range(0,1)", "Range(0,2)"}},
        {"medium takes the long chain", GameDifficulty::Medium, kChains, {0, 1, 0, 0, 0},
         {{7, 3}, {5, 5}, {3, 3}, {5, 1}, {7, 3}},
         {"Range(0,1)", "Range(0,2)", "Range(0,1)", "Range(0,1)", "Range(0,2)"}},
        // A man crowned by a jump goes on capturing backwards as a king.
        {"crowned by a jump", GameDifficulty::Medium, kCrownedJump, {0, 0, 0}, {{2, 4}, {0, 2}, {2, 0}},
         {"Range(0,1)", "Range(0,1)", "Range(0,1)"}},
    };
    for (const Case& c : cases) {
        ScriptedRandomDraw random({}, c.indices);
        EXPECT_EQ(CheckersAIHelper::GetBotMoveChess(MapOf(c.map), c.difficulty, random), c.expected) << c.name;
        EXPECT_EQ(random.Calls(), c.calls) << c.name;
        EXPECT_TRUE(random.Exhausted()) << c.name;
    }
}

TEST(CheckersAIHelper, SiblingChainsStartFromTheSamePosition) {
    // After the first jump to (5,5), each continuation is what it would be alone on the board.
    Map after = MapOf(kChains);
    CheckersAIHelper::MoveChess(after, {7, 3}, {5, 5});
    auto alone = [&](Point removed) {
        Map m = after;
        m[removed.x][removed.y].reset();
        ScriptedRandomDraw random({}, {0, 0, 0});
        return CheckersAIHelper::GetChessEatPoints(m, {5, 5}, false, random);
    };
    ScriptedRandomDraw first({}, {0, 0, 1});
    EXPECT_EQ(CheckersAIHelper::GetChessEatPoints(after, {5, 5}, false, first), alone({4, 4}));
    ScriptedRandomDraw second({}, {0, 0, 0});
    EXPECT_EQ(CheckersAIHelper::GetChessEatPoints(after, {5, 5}, false, second), alone({4, 6}));
}

TEST(CheckersAIHelper, NoMoveGivesAnEmptyList) {
    ScriptedRandomDraw random({}, {});
    const Map stuck = MapOf({"........", "........", "........", "........", "........", "........", "r.r.....", ".b......"});
    EXPECT_TRUE(CheckersAIHelper::GetBotMoveChess(stuck, GameDifficulty::Hard, random).empty());
    EXPECT_TRUE(random.Calls().empty());
}

}  // namespace
}  // namespace games::checkers
