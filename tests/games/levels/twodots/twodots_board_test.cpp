// Two-dots lines as values: starting, extending, finishing and failing a line, the crossing
// rules, the length limit, undo, the win and the palette draw.
#include "games/levels/twodots/twodots_board.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/games/scripted_random_draw.h"

namespace games::twodots {
namespace {

using engine::Vector2;
using Step = TwodotsBoard::Step;

TwodotsLevelData Level(std::vector<TwodotsNodeData> dots, float half) {
    TwodotsLevelData level;
    level.towDotNodeDatas = std::move(dots);
    level.towDotBoardData.boardPos = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    return level;
}

// Colour 0 left and right, colour 1 top and bottom, inside a square of side 1000.
TwodotsBoard Cross() {
    return TwodotsBoard(Level({{0, {-300, 0}}, {0, {300, 0}}, {1, {0, 300}}, {1, {0, -300}}}, 500));
}

void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

// Joins colour 0 along y = 0.
void JoinLeftToRight(TwodotsBoard& board) {
    ASSERT_EQ(board.Press({-300, 0}).step, Step::Started);
    ASSERT_EQ(board.Drag({-200, 0}).step, Step::Extended);
    ASSERT_EQ(board.Drag({290, 0}).step, Step::Finished);
}

TEST(TwodotsBoardTest, StartsOnlyOnADotWithoutALine) {
    TwodotsBoard board = Cross();
    EXPECT_EQ(board.Press({0, 0}).step, Step::Nothing);
    EXPECT_EQ(board.Drag({10, 0}).step, Step::Nothing);
    EXPECT_EQ(board.Release({10, 0}).step, Step::Nothing);

    const TwodotsBoard::Outcome started = board.Press({-290, 30});
    EXPECT_EQ(started.step, Step::Started);
    EXPECT_EQ(started.colorId, 0);
    EXPECT_EQ(board.StartDot(), 0);
    board.CancelLine();
    JoinLeftToRight(board);
    EXPECT_EQ(board.Press({300, 0}).step, Step::Nothing);  // its colour has a line
    EXPECT_EQ(board.Undo(), 0);
    EXPECT_EQ(board.Press({300, 0}).step, Step::Started);  // after undo it has none
}

TEST(TwodotsBoardTest, ATapOnADotFailsWhereTheFingerLifts) {
    TwodotsBoard board = Cross();
    ASSERT_EQ(board.Press({-300, 0}).step, Step::Started);
    EXPECT_EQ(board.Drag({-290, 5}).step, Step::Nothing);  // still on the start dot
    const TwodotsBoard::Outcome up = board.Release({-295, 2});
    EXPECT_EQ(up.step, Step::Failed);
    ExpectNear(up.point, {-295, 2});
    EXPECT_FALSE(board.Drawing());
    EXPECT_FALSE(board.CanUndo());
}

TEST(TwodotsBoardTest, MovesAddPointsFromTheTwoMidpointsOnAndFinishOnTheCentre) {
    TwodotsBoard board = Cross();
    board.Press({-300, 0});
    board.Drag({-200, 0});
    EXPECT_EQ(board.CurrentLine(), (std::vector<Vector2>{{-250, 0}, {-225, 0}, {-200, 0}}));
    EXPECT_EQ(board.Drag({-199.5f, 0}).step, Step::Nothing);  // half a unit
    EXPECT_EQ(board.Drag({-199, 0}).step, Step::Nothing);     // exactly one
    EXPECT_EQ(board.Drag({-198, 0}).step, Step::Extended);
    EXPECT_EQ(board.CurrentLine().size(), 4u);

    const TwodotsBoard::Outcome end = board.Drag({290, 10});
    EXPECT_EQ(end.step, Step::Finished);
    EXPECT_EQ(end.colorId, 0);
    const std::vector<Vector2>& line = board.Lines().At(0);
    ASSERT_EQ(line.size(), 4u + TwodotsBoard::kEndPoints);
    ExpectNear(line[4], {260, 0});  // the rim, towards the last point
    for (int i = 0; i < 7; ++i) ExpectNear(line[4 + static_cast<std::size_t>(i)], {260 + 40 / 6.0f * static_cast<float>(i), 0});
    EXPECT_EQ(line.back(), (Vector2{300, 0}));
    EXPECT_FALSE(board.Drawing());
    // Lifting the finger afterwards changes nothing.
    EXPECT_EQ(board.Release({290, 10}).step, Step::Nothing);
    EXPECT_TRUE(board.HasLine(0));
}

TEST(TwodotsBoardTest, FailuresAndWhereTheyHappen) {
    struct Case {
        const char* what;
        std::vector<Vector2> moves;  // after a press on the top dot (colour 1), with colour 0 joined
        Vector2 at;
    };
    const Case cases[] = {
        // the segment (0, 200)-(0, -200) is tested at the next move
        {"crossing a finished line", {{0, 200}, {0, -200}, {0, -210}}, {0, 0}},
        {"touching a finished line", {{0, 200}, {-100, 0}, {-100, 50}}, {-100, 0}},
        {"leaving the outline", {{0, 200}, {0, 600}, {10, 600}}, {0, 500}},
        {"the last segment to the end dot's rim", {{0, 200}, {0, -290}}, {0, 0}},
        {"a dot of another colour", {{100, 150}, {290, 20}}, {0, 0}},  // at the rim: checked below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwodotsBoard board = Cross();
        JoinLeftToRight(board);
        ASSERT_EQ(board.Press({0, 300}).step, Step::Started);
        TwodotsBoard::Outcome last;
        Vector2 before;
        for (const Vector2 p : c.moves) {
            if (!board.CurrentLine().empty()) before = board.CurrentLine().back();
            last = board.Drag(p);
        }
        ASSERT_EQ(last.step, Step::Failed);
        EXPECT_EQ(last.colorId, 1);
        if (std::string_view(c.what) == "a dot of another colour") {
            ExpectNear(last.point, board.RimPoint(before, {300, 0}));
        } else {
            ExpectNear(last.point, c.at);
        }
        // The finished line stays; the rest of the gesture does nothing and shows nothing.
        EXPECT_TRUE(board.HasLine(0));
        EXPECT_FALSE(board.Drawing());
        EXPECT_TRUE(board.CurrentLine().empty());
        EXPECT_EQ(board.Drag({5, 5}).step, Step::Nothing);
        EXPECT_EQ(board.Release({5, 5}).step, Step::Nothing);
    }
}

TEST(TwodotsBoardTest, ALineMayCrossItselfAndRunAlongAnotherLine) {
    TwodotsBoard board = Cross();
    JoinLeftToRight(board);
    board.Press({0, 300});
    for (const Vector2 p : std::vector<Vector2>{{0, 200}, {100, 100}, {-100, 100}, {0, 200}, {0, 150}}) {
        EXPECT_EQ(board.Drag(p).step, Step::Extended);
    }
    board.CancelLine();

    // Along colour 0's line, on it: a collinear overlap is no crossing (a touch from aside is).
    TwodotsBoard lanes(Level({{0, {-300, 0}}, {0, {300, 0}}, {1, {-420, 0}}, {1, {300, 200}}}, 500));
    lanes.Press({-300, 0});
    lanes.Drag({-200, 0});
    ASSERT_EQ(lanes.Drag({290, 0}).step, Step::Finished);
    lanes.Press({-420, 0});
    for (const Vector2 p : std::vector<Vector2>{{-350, 0}, {-250, 0}, {0, 0}, {0, 10}}) EXPECT_EQ(lanes.Drag(p).step, Step::Extended);
    EXPECT_EQ(lanes.Drag({0, 20}).step, Step::Failed);  // (0, 0)-(0, 10) starts on the line
}

// Colour 0 far apart in a large outline; a line along y = 100 gets one point per move.
struct LongLine {
    TwodotsBoard board{Level({{0, {0, 0}}, {0, {5000, 0}}}, 10000)};
    float x = 50;
    LongLine(std::size_t points) {
        board.Press({0, 0});
        board.Drag({x, 100});  // three points
        while (board.CurrentLine().size() < points) {
            x += 2;
            EXPECT_EQ(board.Drag({x, 100}).step, Step::Extended);
        }
    }
};

TEST(TwodotsBoardTest, ALineOf500PointsFailsAtTheNextMoveEvenOnItsEndDot) {
    LongLine at499(499);
    EXPECT_EQ(at499.board.Drag({at499.x + 2, 100}).step, Step::Extended);
    LongLine ends499(499);
    EXPECT_EQ(ends499.board.Drag({5000, 10}).step, Step::Finished);
    EXPECT_EQ(ends499.board.Lines().At(0).size(), 506u);

    LongLine at500(500);
    const TwodotsBoard::Outcome end = at500.board.Drag({5000, 10});
    EXPECT_EQ(end.step, Step::Failed);
    EXPECT_EQ(end.point, (Vector2{at500.x, 100}));
    EXPECT_FALSE(at500.board.CanUndo());
}

TEST(TwodotsBoardTest, TheFirstMoveOntoTheEndDotTakesTheRimTowardsTheStart) {
    TwodotsBoard board(Level({{0, {0, 0}}, {0, {100, 0}}}, 500));
    board.Press({0, 0});
    ASSERT_EQ(board.Drag({95, 0}).step, Step::Finished);
    const std::vector<Vector2>& line = board.Lines().At(0);
    ASSERT_EQ(line.size(), 7u);
    ExpectNear(line.front(), {60, 0});
    EXPECT_EQ(line.back(), (Vector2{100, 0}));
}

TEST(TwodotsBoardTest, UndoTakesBackTheNewestLineAndTheLastColourJoinedWins) {
    TwodotsBoard board = Cross();
    JoinLeftToRight(board);
    EXPECT_FALSE(board.IsWon());
    // Colour 1 round the left dot.
    ASSERT_EQ(board.Press({0, 300}).step, Step::Started);
    board.Drag({-400, 300});
    board.Drag({-400, -300});
    ASSERT_EQ(board.Drag({-10, -290}).step, Step::Finished);
    EXPECT_TRUE(board.IsWon());
    EXPECT_EQ(board.Undo(), 1);
    EXPECT_FALSE(board.IsWon());
    EXPECT_TRUE(board.HasLine(0));
    EXPECT_EQ(board.Undo(), 0);
    EXPECT_FALSE(board.CanUndo());
    EXPECT_EQ(board.Undo(), -1);
}

TEST(TwodotsBoardTest, DotsAreFoundInLevelOrderWithinTheRadius) {
    TwodotsBoard board(Level({{0, {0, 0}}, {1, {50, 0}}, {0, {200, 0}}, {1, {300, 0}}}, 500), 40);
    EXPECT_EQ(board.DotAt({25, 0}), 0);   // within both: the first
    EXPECT_EQ(board.DotAt({40, 0}), 0);   // on the rim counts
    EXPECT_EQ(board.DotAt({90, 0}), 1);
    EXPECT_EQ(board.DotAt({120, 0}), -1);
    EXPECT_EQ(board.RimPoint({0, 0}, {0, 0}), (Vector2{0, 0}));
}

TEST(TwodotsBoardTest, ThePaletteIsDrawnPerColourIdWithoutRepeats) {
    TwodotsLevelData level = Level({{3, {0, 0}}, {1, {0, 0}}, {3, {0, 0}}, {5, {0, 0}}, {1, {0, 0}}, {5, {0, 0}}}, 500);
    ScriptedRandomDraw random({}, {6, 0, 2});
    EXPECT_EQ(DrawDotColors(level, random), (std::vector<int>{6, 0, 6, 3, 0, 3}));
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Range(0,7)", "Range(0,6)", "Range(0,5)"}));
}

}  // namespace
}  // namespace games::twodots
