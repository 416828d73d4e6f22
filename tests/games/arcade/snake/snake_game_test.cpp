// The snake rules driven step by step: the start per difficulty, the growth at the start, turning,
// pause, eating and the combo points, collisions, and food placement on crowded grids.
#include "games/arcade/snake/snake_game.h"

#include <gtest/gtest.h>

#include "tests/games/arcade/snake/food_draw.h"

namespace games::snake::test {
namespace {

using hub::GameDifficulty;
using Cells = std::vector<SnakeCell>;

constexpr int Up = SnakeDirectionUp;
constexpr int Left = SnakeDirectionLeft;
constexpr int Down = SnakeDirectionDown;
constexpr int Right = SnakeDirectionRight;

// One step's worth of time, in a frame of its own.
SnakeFrame Step(SnakeGame& game, RandomDraw& draw) { return game.Advance(game.Settings().stepSeconds, draw); }

TEST(SnakeGameTest, EachDifficultyStartsItsHeadAloneMovingRightWithItsFoods) {
    struct Case {
        GameDifficulty difficulty;
        int width, height, foods;
        float step;
        SnakeCell start;
    };
    const Case cases[] = {
        {GameDifficulty::Easy, 13, 21, 3, 0.25f, {2, 10}},
        {GameDifficulty::Medium, 15, 23, 2, 1.0f / 6, {2, 11}},
        {GameDifficulty::Hard, 15, 23, 2, 0.125f, {2, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        FoodDraw draw;
        const SnakeGame game = SnakeGame::Start(SettingsFor(c.difficulty), draw);
        EXPECT_EQ(game.Settings().width, c.width);
        EXPECT_EQ(game.Settings().height, c.height);
        EXPECT_FLOAT_EQ(game.Settings().stepSeconds, c.step);
        EXPECT_FLOAT_EQ(SpeedFor(c.difficulty), c.step);
        EXPECT_EQ(game.Cells(), Cells{c.start});
        EXPECT_EQ(game.Direction(), Right);
        EXPECT_EQ(game.NextDirection(), Right);
        EXPECT_EQ(game.Score(), 1);
        EXPECT_EQ(game.StepCount(), 0);
        EXPECT_EQ(static_cast<int>(game.Foods().size()), c.foods);
        EXPECT_EQ(draw.Calls(), 2 * c.foods) << "a column and a row per food";
    }
}

TEST(SnakeGameTest, TheSnakeGrowsToTheHeadAndThreePiecesWithoutEatingOnTheGrowthSteps) {
    // Without food on the way: two cells after the first step (the tail left on the start cell),
    // then one more per step until the head has three pieces behind it.
    FoodDraw far;
    SnakeGame game = SnakeGame::Start(SettingsFor(GameDifficulty::Easy), far);
    const Cells grown[] = {{{3, 10}, {2, 10}},
                           {{4, 10}, {3, 10}, {2, 10}},
                           {{5, 10}, {4, 10}, {3, 10}, {2, 10}},
                           {{6, 10}, {5, 10}, {4, 10}, {3, 10}}};
    for (const Cells& cells : grown) {
        const SnakeFrame frame = Step(game, far);
        EXPECT_TRUE(frame.stepped);
        EXPECT_EQ(game.Cells(), cells);
    }

    // Food on the first three cells ahead: the first step eats, the second (a growth step) leaves
    // its food under the head, the third eats again.
    FoodDraw draw({{3, 10}, {4, 10}, {5, 10}});
    game = SnakeGame::Start(SettingsFor(GameDifficulty::Easy), draw);
    EXPECT_EQ(Step(game, draw).points, 2);
    EXPECT_EQ(game.Cells(), (Cells{{3, 10}, {2, 10}, {2, 10}}));
    const SnakeFrame second = Step(game, draw);
    EXPECT_EQ(second.eatenFood, -1);
    EXPECT_NE(std::find(game.Foods().begin(), game.Foods().end(), SnakeCell{4, 10}), game.Foods().end())
        << "the food under the head stays";
    const SnakeFrame third = Step(game, draw);
    EXPECT_EQ(third.eatenFood, 1) << "the foods move up when one is eaten";
    EXPECT_EQ(third.points, 3);
    EXPECT_EQ(game.Cells(), (Cells{{5, 10}, {4, 10}, {3, 10}, {2, 10}, {2, 10}}));
    EXPECT_EQ(game.Foods().size(), 3u);
    const SnakeFrame fourth = Step(game, draw);
    EXPECT_EQ(fourth.eatenFood, -1);
    EXPECT_EQ(game.Cells(), (Cells{{6, 10}, {5, 10}, {4, 10}, {3, 10}, {2, 10}}));
}

TEST(SnakeGameTest, FoodsWithinSevenStepsMakeACombo) {
    // Medium: foods at the 5th and 9th step's cells; the first one's replacement lies 8 steps
    // after the second once the snake turns down.
    FoodDraw draw({{7, 11}, {11, 11}, {11, 19}});
    SnakeGame game = SnakeGame::Start(SettingsFor(GameDifficulty::Medium), draw);
    std::vector<std::pair<int, int>> eaten;  // step, points
    for (int step = 1; step <= 17; ++step) {
        if (step == 10) game.Tap(0, -1);
        const SnakeFrame frame = Step(game, draw);
        ASSERT_FALSE(frame.hit) << step;
        if (frame.eatenFood >= 0) eaten.emplace_back(step, frame.points);
        if (step == 5) {
            EXPECT_EQ(game.Combo(), 1);
        }
        if (step == 9) {
            EXPECT_EQ(game.Combo(), 2);
        }
    }
    EXPECT_EQ(eaten, (std::vector<std::pair<int, int>>{{5, 2}, {9, 3}, {17, 2}}));
    EXPECT_EQ(game.Combo(), 0);
    EXPECT_EQ(game.StepCount(), 0);
    EXPECT_EQ(game.Cells().size(), 7u) << "the head, three pieces and one per food";

    // The combo carries into a new game; the food value does not.
    const SnakeGame next = SnakeGame::Start(game.Settings(), draw, 4);
    EXPECT_EQ(next.Combo(), 4);
    EXPECT_EQ(next.Score(), 1);
}

TEST(SnakeGameTest, TapsTurnToTheSideOfTheHeadAtTheNextStepAndNeverReverse) {
    struct Case {
        int direction;
        float dx, dy;
        int next;
    };
    const Case cases[] = {
        {Right, -50, 10, Up},   {Right, 50, -10, Down}, {Right, 0, 0, Down}, {Left, 30, 1, Up},
        {Left, 30, 0, Down},    {Up, 5, 100, Right},    {Up, 0, 100, Left},  {Down, -5, -100, Left},
        {Down, 0.5f, 0, Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.dx << "," << c.dy);
        FoodDraw draw;
        SnakeGame game = SnakeGame::WithSnake(SettingsFor(GameDifficulty::Easy), {{6, 10}}, c.direction, draw);
        game.Tap(c.dx, c.dy);
        EXPECT_EQ(game.Direction(), c.direction) << "nothing turns before the step";
        EXPECT_EQ(game.NextDirection(), c.next);
        EXPECT_TRUE(Step(game, draw).turned);
        EXPECT_EQ(game.Direction(), c.next);
    }

    // Two taps in one step: the last decides. Both sides of a sideways move are Up or Down, so
    // no tap reverses the snake.
    FoodDraw draw;
    SnakeGame game = SnakeGame::Start(SettingsFor(GameDifficulty::Easy), draw);
    game.Tap(0, 5);
    game.Tap(0, -5);
    EXPECT_EQ(Step(game, draw).turned, true);
    EXPECT_EQ(game.Head(), (SnakeCell{2, 11}));
    game.Tap(100, 0);
    game.Tap(-100, 0);
    Step(game, draw);
    EXPECT_EQ(game.Head(), (SnakeCell{1, 11}));
    EXPECT_FALSE(Step(game, draw).turned) << "no tap, no turn";
}

TEST(SnakeGameTest, APauseHoldsTheTimeAndTapsActAtTheFirstStepAfterIt) {
    FoodDraw draw;
    SnakeGame game = SnakeGame::Start(SettingsFor(GameDifficulty::Easy), draw);
    game.Advance(0.125f, draw);
    EXPECT_FLOAT_EQ(game.HeadOffset(), 0) << "half a step: the head on its cell's centre";
    game.SetPaused(true);
    EXPECT_FALSE(game.Advance(5, draw).stepped);
    game.Tap(0, 10);
    EXPECT_EQ(game.Direction(), Right);
    EXPECT_EQ(game.Cells(), (Cells{{2, 10}}));
    game.SetPaused(false);
    EXPECT_FALSE(game.Advance(0.1f, draw).stepped);
    EXPECT_FLOAT_EQ(game.HeadOffset(), 0.225f / 0.25f * 64 - 32);
    const SnakeFrame frame = game.Advance(0.05f, draw);
    EXPECT_TRUE(frame.turned);
    EXPECT_EQ(game.Head(), (SnakeCell{2, 9}));

    // A long frame makes one step; the rest carries over to the next frame.
    game.Advance(0.6f, draw);
    EXPECT_EQ(game.Head(), (SnakeCell{2, 8}));
    EXPECT_NEAR(game.Time(), 0.375f, 1e-5f);
    EXPECT_FLOAT_EQ(game.HeadOffset(), 32) << "no further than half a cell ahead";
    EXPECT_TRUE(game.Advance(0, draw).stepped);
    EXPECT_EQ(game.Head(), (SnakeCell{2, 7}));
}

TEST(SnakeGameTest, WallsAndTheBodyTheTailIncludedEndTheGameWithTheSnakeUnmoved) {
    const SnakeSettings easy = SettingsFor(GameDifficulty::Easy);
    struct Case {
        const char* name;
        Cells cells;
        int direction;
    };
    const Case cases[] = {
        {"left wall", {{0, 4}, {1, 4}}, Left},
        {"right wall", {{12, 4}, {11, 4}}, Right},
        {"top", {{5, 0}, {5, 1}}, Up},
        {"bottom", {{5, 20}, {5, 19}}, Down},
        {"the tail's cell", {{4, 11}, {5, 11}, {5, 10}, {4, 10}}, Up},
        {"the body", {{4, 11}, {5, 11}, {5, 10}, {4, 10}, {3, 10}}, Up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FoodDraw draw;
        SnakeGame game = SnakeGame::WithSnake(easy, c.cells, c.direction, draw);
        const SnakeFrame frame = Step(game, draw);
        EXPECT_TRUE(frame.hit);
        EXPECT_TRUE(game.Over());
        EXPECT_EQ(game.Cells(), c.cells);
        EXPECT_FALSE(game.Advance(1, draw).stepped) << "no steps after the end";
    }

    // Played: right, down, left, then up into the cell the tail holds.
    FoodDraw draw;
    SnakeGame game = SnakeGame::Start(easy, draw);
    for (int i = 0; i < 3; ++i) Step(game, draw);
    const float taps[][2] = {{0, -1}, {-1, 0}};
    for (const auto& tap : taps) {
        game.Tap(tap[0], tap[1]);
        ASSERT_FALSE(Step(game, draw).hit);
    }
    game.Tap(0, 1);
    EXPECT_EQ(game.NextDirection(), Up);
    const Cells before = game.Cells();
    EXPECT_EQ(before.back(), (SnakeCell{4, 10}));
    EXPECT_TRUE(Step(game, draw).hit);
    EXPECT_EQ(game.Cells(), before);
}

TEST(SnakeGameTest, FoodsAvoidTheSnakeAndEachOtherAndACrowdedGridFillsWhatIsFree) {
    // Draws on the snake and on a placed food are drawn again.
    FoodDraw draw({{2, 10}, {7, 7}, {7, 7}, {2, 10}, {0, 0}, {12, 20}});
    const SnakeGame game = SnakeGame::Start(SettingsFor(GameDifficulty::Easy), draw);
    EXPECT_EQ(game.Foods(), (Cells{{7, 7}, {0, 0}, {12, 20}}));

    // A 3 x 3 grid with one free cell: one food there; eating it leaves none and play goes on.
    const SnakeSettings small{3, 3, 3, 0.25f, {0, 0}};
    const Cells crowded{{2, 1}, {2, 0}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 2}, {0, 2}};
    FoodDraw any;
    SnakeGame full = SnakeGame::WithSnake(small, crowded, Down, any);
    EXPECT_EQ(full.Foods(), (Cells{{2, 2}}));
    const SnakeFrame eat = Step(full, any);
    EXPECT_EQ(eat.eatenFood, 0);
    EXPECT_FALSE(full.Over());
    EXPECT_TRUE(full.Foods().empty());
    EXPECT_EQ(full.Cells().size(), 9u);

    // A draw that never finds the free cell still ends: placement falls back to reading order.
    class Stuck final : public RandomDraw {
    public:
        float Value() override { return 0; }
        using RandomDraw::Range;
        int Range(int min, int) override { return min; }
    } stuck;
    EXPECT_EQ(SnakeGame::WithSnake(small, crowded, Down, stuck).Foods(), (Cells{{2, 2}}));
}

TEST(SnakeGameTest, PiecesFaceTheOneBeforeThem) {
    EXPECT_EQ(GetDirection({5, 5}, {4, 5}, Up), Right);
    EXPECT_EQ(GetDirection({5, 5}, {6, 5}, Up), Left);
    EXPECT_EQ(GetDirection({5, 5}, {5, 4}, Left), Down);
    EXPECT_EQ(GetDirection({5, 5}, {5, 6}, Left), Up);
    EXPECT_EQ(GetDirection({5, 5}, {5, 5}, Left), Left);
    EXPECT_EQ(DirectionAngle(Up), 0);
    EXPECT_EQ(DirectionAngle(Left), 90);
    EXPECT_EQ(DirectionAngle(Down), 180);
    EXPECT_EQ(DirectionAngle(Right), 270);
}

}  // namespace
}  // namespace games::snake::test
