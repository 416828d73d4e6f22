// One five-dice game as a value: a turn's order (open, rolls, holds, score, lock), what each step
// refuses, locking an unmade row, the computer's row choice, and whole games to their result.
#include "games/versus/fivedice/yazy_game.h"

#include <gtest/gtest.h>

#include <optional>

namespace games::fivedice {
namespace {

YazyGame Must(const std::optional<YazyGame>& next, const char* what) {
    EXPECT_TRUE(next.has_value()) << what;
    return next.value_or(YazyGame());
}

// The mover's turn up to a scored roll of `dice`.
YazyGame Rolled(const YazyGame& game, const Dice& dice) {
    YazyGame next = game.IsOpen() ? game : Must(game.Open(), "open");
    return Must(Must(next.Roll(dice), "roll").Score(), "score");
}

TEST(YazyGameTurn, RefusalsAlongOneTurn) {
    YazyGame game;
    EXPECT_TRUE(game.IsRedTurn());
    EXPECT_FALSE(game.Roll({1, 2, 3, 4, 5})) << "closed before Open";
    game = Must(game.Open(), "open");
    EXPECT_FALSE(game.Open()) << "open twice";
    EXPECT_FALSE(game.Hold(0)) << "a die not rolled yet";
    EXPECT_FALSE(game.Lock(0)) << "no lock before the first roll";
    EXPECT_FALSE(game.Score()) << "nothing to score";
    EXPECT_FALSE(game.Roll({0, 2, 3, 4, 5})) << "not a face";

    game = Must(game.Roll({6, 6, 2, 3, 6}), "roll 1");
    EXPECT_FALSE(game.Lock(5)) << "the roll is not scored yet";
    game = Must(game.Score(), "score 1");
    EXPECT_EQ(game.Row(5).red.number, 18);
    EXPECT_TRUE(game.CanLock());

    // Held dice keep their values; a roll turns locking off until it is scored.
    game = Must(Must(game.Hold(0), "hold 0").Hold(1), "hold 1");
    EXPECT_EQ(game.RollRequest(), (Dice{6, 6, 0, 0, 0}));
    game = Must(game.Roll({1, 1, 6, 1, 1}), "roll 2");
    EXPECT_FALSE(game.CanLock());
    EXPECT_EQ(game.Values(), (Dice{6, 6, 6, 1, 1}));
    game = Must(game.Hold(1), "release 1");
    EXPECT_EQ(game.RollRequest(), (Dice{6, 0, 0, 0, 0}));
    game = Must(Must(game.Roll({2, 4, 4, 4, 4}), "roll 3").Score(), "score 3");
    EXPECT_EQ(game.Values(), (Dice{6, 4, 4, 4, 4}));
    EXPECT_FALSE(game.CanRoll());
    EXPECT_FALSE(game.Roll({1, 1, 1, 1, 1})) << "a fourth roll";
    EXPECT_EQ(game.Row(7).red.number, 22);

    game = Must(game.Lock(7), "lock");
    EXPECT_FALSE(game.IsRedTurn());
    EXPECT_FALSE(game.IsOpen());
    EXPECT_EQ(game.Turn(), 1);
    EXPECT_EQ(game.Total(true), 22);
    EXPECT_EQ(game.Row(5).red.number, 0) << "free candidates cleared";
    EXPECT_FALSE(game.Lock(6)) << "twice in a turn";
    EXPECT_FALSE(game.Roll({1, 1, 1, 1, 1})) << "blue's turn not open yet";
    EXPECT_FALSE(game.Hold(2)) << "dice of the last turn";

    // Blue cannot lock a row that it has locked; red's locked cell is not blue's.
    game = Must(Rolled(game, {3, 3, 3, 3, 3}).Lock(7), "blue locks four of a kind");
    EXPECT_EQ(game.Total(false), 15);
    game = Rolled(Rolled(game, {1, 2, 3, 4, 5}), {1, 1, 1, 1, 1});
    EXPECT_FALSE(game.Lock(7)) << "red's row 7 is locked";
}

TEST(YazyGameTurn, AllHeldStopsTheRoll) {
    YazyGame game = Rolled(YazyGame(), {1, 2, 3, 4, 5});
    for (int die = 0; die < kDiceCount; ++die) game = Must(game.Hold(die), "hold");
    EXPECT_TRUE(game.AllHeld());
    EXPECT_FALSE(game.CanRoll());
    EXPECT_FALSE(game.Roll({1, 1, 1, 1, 1}));
    game = Must(game.Hold(4), "release");
    EXPECT_TRUE(game.CanRoll());
}

TEST(YazyGameTurn, AnUnmadeRowLocksZero) {
    YazyGame game = Must(Rolled(YazyGame(), {1, 2, 3, 4, 6}).Lock(9), "lock the straight");
    EXPECT_TRUE(game.Row(9).red.locked);
    EXPECT_EQ(game.Row(9).red.number, 0);
    EXPECT_EQ(game.Total(true), 0);
}

TEST(YazyGameBot, BestFreeRow) {
    // Blue's candidates from 2-2-3-3-3: twos 4, threes 9, three of a kind 13, full house 25.
    YazyGame game = Must(Rolled(YazyGame(), {1, 1, 1, 1, 1}).Lock(0), "red");
    EXPECT_EQ(Rolled(game, {2, 2, 3, 3, 3}).BestBlueRow(), 8);
    // 2-2-2-2-2: twos, three and four of a kind 10, five of a kind 50.
    game = Rolled(game, {2, 2, 2, 2, 2});
    EXPECT_EQ(game.BestBlueRow(), 10);
    game = Must(game.Lock(10), "blue");
    game = Must(Rolled(game, {6, 6, 6, 6, 6}).Lock(1), "red");
    // Without five of a kind the three tens tie: the later row wins.
    EXPECT_EQ(Rolled(game, {2, 2, 2, 2, 2}).BestBlueRow(), 7);
}

TEST(YazyGameBot, AllZerosTakeTheLastFreeRow) {
    // Rows 0 to 8 locked on both sides, red's 10 too: blue's free rows 9 and 10 both score 0 with
    // 6-6-5-5-4, so the last one is chosen; with only row 9 left, row 9.
    YazyGame game;
    for (int row = 0; row < 9; ++row) {
        game = Must(Rolled(game, {1, 2, 3, 4, 6}).Lock(row), "red");
        game = Must(Rolled(game, {1, 2, 3, 4, 6}).Lock(row), "blue");
    }
    game = Must(Rolled(game, {1, 2, 3, 4, 6}).Lock(10), "red");
    game = Rolled(game, {6, 6, 5, 5, 4});
    EXPECT_EQ(game.Row(9).blue.number, 0);
    EXPECT_EQ(game.Row(10).blue.number, 0);
    EXPECT_EQ(game.BestBlueRow(), 10);
    game = Must(Must(game.Lock(10), "blue").Open(), "red");
    EXPECT_EQ(game.BestBlueRow(), 9);
}

// Both sides lock rows 0 to 10 in order with the given dice; the result follows the totals.
YazyGame Play(const Dice& red, const Dice& blue) {
    YazyGame game;
    for (int row = 0; row < kRowCount; ++row) {
        EXPECT_EQ(game.Result(), hub::GameResult::None);
        game = Must(Rolled(game, red).Lock(row), "red");
        game = Must(Rolled(game, blue).Lock(row), "blue");
    }
    return game;
}

TEST(YazyGameEnd, ResultsSeenFromRed) {
    struct Case {
        Dice red, blue;
        int redTotal, blueTotal;
        hub::GameResult result;
    };
    const Case cases[] = {
        {{6, 6, 6, 6, 6}, {1, 1, 1, 1, 1}, 6 * 5 + 30 + 30 + 50, 5 + 5 + 5 + 50, hub::GameResult::Win},
        {{1, 2, 3, 4, 6}, {1, 2, 3, 4, 5}, 1 + 2 + 3 + 4 + 6, 1 + 2 + 3 + 4 + 5 + 40, hub::GameResult::Lost},
        {{2, 2, 3, 3, 3}, {3, 3, 3, 2, 2}, 4 + 9 + 13 + 25, 4 + 9 + 13 + 25, hub::GameResult::Draw},
    };
    for (const Case& c : cases) {
        const YazyGame game = Play(c.red, c.blue);
        EXPECT_TRUE(game.IsOver());
        EXPECT_EQ(game.Total(true), c.redTotal);
        EXPECT_EQ(game.Total(false), c.blueTotal);
        EXPECT_EQ(game.Result(), c.result);
        EXPECT_EQ(game.Turn(), 22);
        EXPECT_FALSE(game.Open()) << "no turn after the end";
    }
}

}  // namespace
}  // namespace games::fivedice
