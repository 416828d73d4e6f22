// The grid's keys and line order, the game as a value (scoring, extra moves, refusals, whole
// random games) and the computer's choice with scripted draws.
#include "games/board/dotsandboxes/dots_and_boxs_bot.h"
#include "games/board/dotsandboxes/dots_and_boxs_game.h"
#include "games/board/dotsandboxes/dots_and_boxs_geometry.h"
#include "games/common/seeded_random_draw.h"
#include "tests/games/scripted_random_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace games::dotsandboxes {
namespace {

using hub::GameDifficulty;

int Line(std::string_view key) {
    const std::optional<int> line = LineIndex(key);
    EXPECT_TRUE(line.has_value()) << key;
    return line.value_or(-1);
}

std::string Key(int line) { return LineKey(AllLines()[static_cast<std::size_t>(line)]); }

std::vector<std::string> Keys(const std::vector<int>& lines) {
    std::vector<std::string> out;
    for (int line : lines) out.push_back(Key(line));
    return out;
}

// The game after the given lines, drawn in order by whoever is to move.
DotsAndBoxsGame Position(const std::vector<std::string>& keys) {
    DotsAndBoxsGame game;
    for (const std::string& key : keys) {
        std::optional<DotsAndBoxsGame> next = game.Draw(Line(key));
        EXPECT_TRUE(next.has_value()) << key;
        if (next) game = *next;
    }
    return game;
}

// Every horizontal line whose y is in `rows`.
std::vector<std::string> HorizontalRows(std::initializer_list<int> rows) {
    std::vector<std::string> out;
    for (const LineEnds& line : AllLines()) {
        if (line.Horizontal() && std::find(rows.begin(), rows.end(), line.y1) != rows.end()) out.push_back(LineKey(line));
    }
    return out;
}

TEST(DotsAndBoxsGeometry, SixtyDistinctKeyedLinesSharedBetweenNeighbours) {
    std::set<std::string> keys;
    for (const LineEnds& line : AllLines()) {
        keys.insert(LineKey(line));
        // Neighbouring dots, the lower or left one first.
        EXPECT_EQ((line.x2 - line.x1) + (line.y2 - line.y1), 1) << LineKey(line);
        EXPECT_TRUE(line.x1 >= 0 && line.y1 >= 0 && line.x2 < kDotsPerSide && line.y2 < kDotsPerSide) << LineKey(line);
    }
    EXPECT_EQ(keys.size(), 60u);
    // First-met order: box 0's four lines, then box 1's three new ones (its left is box 0's right).
    EXPECT_EQ(Keys({0, 1, 2, 3, 4, 5, 6}),
              (std::vector<std::string>{"0_0_1_0", "0_1_1_1", "0_0_0_1", "1_0_1_1", "1_0_2_0", "1_1_2_1", "2_0_2_1"}));
    std::vector<int> borders(kLineCount, 0);
    for (int y = 0; y < kBoxesPerSide; ++y) {
        for (int x = 0; x < kBoxesPerSide; ++x) {
            const BoxLineIndices& lines = BoxLines()[static_cast<std::size_t>(BoxIndex(x, y))];
            const auto ends = BoxLineEnds(x, y);
            for (std::size_t side = 0; side < 4; ++side) {
                EXPECT_EQ(AllLines()[static_cast<std::size_t>(lines[side])], ends[side]) << x << "," << y << " side " << side;
                ++borders[static_cast<std::size_t>(lines[side])];
            }
            if (x > 0) {
                EXPECT_EQ(lines[2], BoxLines()[static_cast<std::size_t>(BoxIndex(x - 1, y))][3]);
            }
            if (y > 0) {
                EXPECT_EQ(lines[0], BoxLines()[static_cast<std::size_t>(BoxIndex(x, y - 1))][1]);
            }
        }
    }
    // The 20 lines of the rim border one box, the 40 inner ones two.
    EXPECT_EQ(std::count(borders.begin(), borders.end(), 1), 20);
    EXPECT_EQ(std::count(borders.begin(), borders.end(), 2), 40);
    EXPECT_EQ(BoxLines()[24], (BoxLineIndices{Line("4_4_5_4"), Line("4_5_5_5"), Line("4_4_4_5"), Line("5_4_5_5")}));
    for (std::string_view bad : {"", "0_0_0_0", "0_0_2_0", "5_5_6_5", "1_0_0_0", "0_0_1_0 "}) {
        EXPECT_FALSE(LineIndex(bad).has_value()) << bad;
    }
}

TEST(DotsAndBoxsGame, ScoringKeepsTheTurnAndANothingLinePassesIt) {
    // Boxes 0 and 1 each have three sides; the shared line closes both.
    DotsAndBoxsGame game = Position({"0_0_1_0", "0_1_1_1", "0_0_0_1", "1_0_2_0", "1_1_2_1", "2_0_2_1"});
    EXPECT_TRUE(game.IsRedTurn());
    EXPECT_EQ(game.RedScore() + game.BlueScore(), 0);
    EXPECT_EQ(game.DrawnCount(0), 3);
    EXPECT_EQ(game.LastMover(), Side::Blue);
    const std::optional<DotsAndBoxsGame> two = game.Draw(Line("1_0_1_1"));
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(two->LastScored(), (std::vector<int>{0, 1}));
    EXPECT_EQ(two->RedScore(), 2);
    EXPECT_EQ(two->Owner(0), Side::Red);
    EXPECT_EQ(two->Owner(1), Side::Red);
    EXPECT_TRUE(two->IsRedTurn());
    // The value it came from is unchanged.
    EXPECT_FALSE(game.IsDrawn(Line("1_0_1_1")));
    EXPECT_EQ(game.RedScore(), 0);

    // A line that closes nothing passes the turn; a line that closes one box keeps it.
    DotsAndBoxsGame next = *two->Draw(Line("2_1_2_2"));
    EXPECT_TRUE(next.LastScored().empty());
    EXPECT_FALSE(next.IsRedTurn());
    next = *next.Draw(Line("1_2_2_2"));  // box (1,1) has three lines
    next = *next.Draw(Line("0_2_1_2"));  // box (0,1) has two
    EXPECT_FALSE(next.IsRedTurn());
    next = *next.Draw(Line("1_1_1_2"));  // closes (1,1) and gives (0,1) its third line
    EXPECT_EQ(next.LastMover(), Side::Blue);
    EXPECT_EQ(next.LastScored(), (std::vector<int>{BoxIndex(1, 1)}));
    EXPECT_FALSE(next.IsRedTurn());
    next = *next.Draw(Line("0_1_0_2"));
    EXPECT_EQ(next.LastScored(), (std::vector<int>{BoxIndex(0, 1)}));
    EXPECT_EQ(next.Owner(BoxIndex(0, 1)), Side::Blue);
    EXPECT_FALSE(next.IsRedTurn());
    EXPECT_EQ(next.RedScore(), 2);
    EXPECT_EQ(next.BlueScore(), 2);
    EXPECT_EQ(next.DrawnLineCount(), 12);

    // Refused: a drawn line, numbers off the grid.
    for (int bad : {Line("0_1_0_2"), -1, kLineCount}) EXPECT_FALSE(next.Draw(bad).has_value()) << bad;
}

TEST(DotsAndBoxsGame, WholeRandomGamesEndAtTwentyFiveBoxes) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        SeededRandomDraw random(seed);
        DotsAndBoxsGame game;
        int lines = 0;
        while (!game.IsOver()) {
            const std::vector<int> empty = game.EmptyLines();
            ASSERT_FALSE(empty.empty());
            const bool red = game.IsRedTurn();
            const int before = game.RedScore() + game.BlueScore();
            game = *game.Draw(empty[static_cast<std::size_t>(random.Range(0, static_cast<int>(empty.size())))]);
            ++lines;
            const int scored = static_cast<int>(game.LastScored().size());
            ASSERT_LE(scored, 2);
            ASSERT_EQ(game.RedScore() + game.BlueScore(), before + scored);
            // The turn passes exactly after a line that scored nothing.
            ASSERT_EQ(game.IsRedTurn(), scored > 0 ? red : !red);
        }
        EXPECT_EQ(lines, kLineCount);
        EXPECT_EQ(game.RedScore() + game.BlueScore(), kBoxCount);
        EXPECT_EQ(game.RedWins(), game.RedScore() > game.BlueScore());
        EXPECT_TRUE(game.EmptyLines().empty());
        for (int box = 0; box < kBoxCount; ++box) EXPECT_TRUE(game.IsFull(box));
        EXPECT_FALSE(game.Draw(0).has_value());
    }
}

TEST(DotsAndBoxsGame, CandidateListsFollowBoxAndLineOrderEachLineOnce) {
    // Boxes 0 and 1 have their bottoms and tops: two lines each, sharing the undrawn 1_0_1_1.
    const DotsAndBoxsGame game = Position({"0_0_1_0", "0_1_1_1", "1_0_2_0", "1_1_2_1"});
    EXPECT_EQ(Keys(game.CardLinesWithCount(2)), (std::vector<std::string>{"0_0_0_1", "1_0_1_1", "2_0_2_1"}));
    EXPECT_EQ(Keys(game.CardLinesWithCount(3)), std::vector<std::string>{});
    // Boxes (0,1) and (1,1) have one line (their bottoms); box (2,0) is the first with none.
    const std::vector<std::string> one = Keys(game.CardLinesWithCount(1));
    EXPECT_EQ(std::vector<std::string>(one.begin(), one.begin() + 3), (std::vector<std::string>{"0_2_1_2", "0_1_0_2", "1_1_1_2"}));
    EXPECT_EQ(Keys(game.CardLinesWithCount(0)).front(), "2_0_3_0");
    const std::vector<int> empty = game.EmptyLines();
    EXPECT_EQ(empty.size(), 56u);
    EXPECT_TRUE(std::is_sorted(empty.begin(), empty.end()));
    // A full box is no candidate, whatever its count.
    const DotsAndBoxsGame closed = *Position({"0_0_1_0", "0_1_1_1", "0_0_0_1"}).Draw(Line("1_0_1_1"));
    EXPECT_EQ(Keys(closed.CardLinesWithCount(4)), std::vector<std::string>{});
    EXPECT_EQ(Keys(closed.CardLinesWithCount(1)).front(), "1_0_2_0");
}

TEST(DotsAndBoxsBot, ChoosesByDifficultyWithScriptedDraws) {
    // Box 0 has three lines (1_0_1_1 closes it); boxes (1,0) and (0,1) have one.
    const DotsAndBoxsGame three = Position({"0_0_1_0", "0_1_1_1", "0_0_0_1"});
    // Boxes 0 and 1 have two lines each, no box has three.
    const DotsAndBoxsGame two = Position({"0_0_1_0", "0_1_1_1", "1_0_2_0", "1_1_2_1"});
    // Every box has exactly one line, or exactly two.
    const DotsAndBoxsGame ones = Position(HorizontalRows({0, 2, 4}));
    const DotsAndBoxsGame twos = Position(HorizontalRows({0, 1, 2, 3, 4, 5}));
    const DotsAndBoxsGame empty;
    struct Case {
        const char* name;
        GameDifficulty difficulty;
        const DotsAndBoxsGame& game;
        std::vector<float> values;
        std::vector<int> indices;
        const char* expected;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        // Easy: a line of a two-line box below 0.7, else any line; no two-line box, no chance drawn.
        {"easy two-line box", GameDifficulty::Easy, two, {0.69f}, {2}, "2_0_2_1", {"Value", "Range(0,3)"}},
        {"easy at 0.7 takes any", GameDifficulty::Easy, two, {0.7f}, {0}, "0_0_0_1", {"Value", "Range(0,56)"}},
        {"easy ignores a closable box", GameDifficulty::Easy, three, {}, {0}, "1_0_1_1", {"Range(0,57)"}},
        {"no difficulty is easy", GameDifficulty::None, two, {0.0f}, {1}, "1_0_1_1", {"Value", "Range(0,3)"}},
        {"easy on an empty board", GameDifficulty::Easy, empty, {}, {59}, "5_4_5_5", {"Range(0,60)"}},
        // Medium: a closing line below 0.5, else a two-line box's below 0.5, else any.
        {"medium closes", GameDifficulty::Medium, three, {0.49f}, {0}, "1_0_1_1", {"Value", "Range(0,1)"}},
        {"medium misses the box", GameDifficulty::Medium, three, {0.5f}, {5}, "2_1_3_1", {"Value", "Range(0,57)"}},
        {"medium two-line box", GameDifficulty::Medium, two, {0.49f}, {1}, "1_0_1_1", {"Value", "Range(0,3)"}},
        {"medium takes any", GameDifficulty::Medium, two, {0.5f}, {0}, "0_0_0_1", {"Value", "Range(0,56)"}},
        // Hard, without chances: a closing line, else an empty box's, else a one-line box's, else any.
        {"hard closes", GameDifficulty::Hard, three, {}, {0}, "1_0_1_1", {"Range(0,1)"}},
        {"hard takes an empty box", GameDifficulty::Hard, two, {}, {0}, "2_0_3_0", {"Range(0,52)"}},
        {"hard takes a one-line box", GameDifficulty::Hard, ones, {}, {0}, "0_1_1_1", {"Range(0,45)"}},
        {"hard takes any", GameDifficulty::Hard, twos, {}, {0}, "0_0_0_1", {"Range(0,30)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandomDraw random(c.values, c.indices);
        const std::optional<int> line = DotsAndBoxsBot::ChooseLine(c.game, c.difficulty, random);
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(Key(*line), c.expected);
        EXPECT_EQ(random.Calls(), c.calls);
        EXPECT_TRUE(random.Exhausted());
    }
}

TEST(DotsAndBoxsBot, HardGivesBoxesAwayAndAFullBoardHasNoChoice) {
    // Box 0 has two lines and box 1 none: Hard picks among box 1's lines, the one it shares with
    // box 0 included, and so may give box 0 its third line.
    const DotsAndBoxsGame game = Position({"0_0_1_0", "0_0_0_1"});
    ScriptedRandomDraw random({}, {2});
    const std::optional<int> line = DotsAndBoxsBot::ChooseLine(game, GameDifficulty::Hard, random);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(Key(*line), "1_0_1_1");
    EXPECT_EQ(game.Draw(*line)->DrawnCount(0), 3);

    DotsAndBoxsGame full;
    for (int l = 0; l < kLineCount; ++l) full = *full.Draw(l);
    ScriptedRandomDraw none({}, {});
    for (GameDifficulty d : {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard}) {
        EXPECT_FALSE(DotsAndBoxsBot::ChooseLine(full, d, none).has_value());
    }
    EXPECT_TRUE(none.Calls().empty());
}

}  // namespace
}  // namespace games::dotsandboxes
