#include "games/board/ludo/ludo_game.h"

#include <gtest/gtest.h>

#include <string>

#include "games/board/ludo/ludo_dice.h"
#include "tests/games/scripted_random_draw.h"

namespace games::ludo {
namespace {

constexpr Pieces kHome{-1, -1, -1, -1};

LudoGame Rolled(const LudoGame& game, int value, RollOutcome expected) {
    const std::optional<LudoGame::Rolled> rolled = game.Roll(value);
    EXPECT_TRUE(rolled);
    if (!rolled) return game;
    EXPECT_EQ(rolled->outcome, expected) << "roll " << value;
    return rolled->game;
}

LudoGame::Played Moved(const LudoGame& game, int piece) {
    const std::optional<LudoGame::Played> played = game.Play(piece);
    EXPECT_TRUE(played) << "piece " << piece;
    return played ? *played : LudoGame::Played{game, {}};
}

TEST(LudoGame, NoOvershootAndExactLandingOnTheLastCell) {
    const LudoGame at51 = LudoGame::At({51, -1, -1, -1}, kHome, true);
    // 51 + 6 = 57 is beyond the road: nothing moves, the six rolls again.
    const LudoGame six = Rolled(at51, 6, RollOutcome::Choose);
    EXPECT_EQ(six.Movable(), (std::vector<int>{1, 2, 3}));  // only pieces from home
    const LudoGame stuck = Rolled(LudoGame::At({51, 56, 56, 50}, kHome, true), 6, RollOutcome::Choose);
    EXPECT_EQ(stuck.Movable(), (std::vector<int>{3}));  // 50 + 6 = 56 still lands
    const LudoGame five = Rolled(at51, 5, RollOutcome::Choose);
    const LudoGame::Played played = Moved(five, 0);
    EXPECT_EQ(played.move.to, 56);
    EXPECT_EQ(played.game.Score(true), 1);
    EXPECT_FALSE(played.move.extraRoll);  // finishing a piece gives no roll by itself
    EXPECT_FALSE(played.game.IsRedTurn());
    EXPECT_FALSE(five.Play(1));  // a piece at home does not move on a five
}

TEST(LudoGame, SixesWithNothingToMoveRollAgainAndTheThirdPassesTheTurn) {
    // A six with every piece finished or blocked: the same side rolls again, and it counts.
    const LudoGame blocked = LudoGame::At({56, 56, 56, 52}, {10, -1, -1, -1}, true);
    LudoGame g = Rolled(blocked, 6, RollOutcome::RollAgain);
    EXPECT_TRUE(g.IsRedTurn());
    EXPECT_EQ(g.SixesInRow(), 1);
    g = Rolled(g, 6, RollOutcome::RollAgain);
    g = Rolled(g, 6, RollOutcome::ThirdSix);
    EXPECT_FALSE(g.IsRedTurn());
    EXPECT_EQ(g.SixesInRow(), 0);
    EXPECT_EQ(g.GetPieces(true), (Pieces{56, 56, 56, 52}));
    // All at home and no six: the turn passes.
    EXPECT_FALSE(Rolled(LudoGame::New(), 3, RollOutcome::PassTurn).IsRedTurn());
}

TEST(LudoGame, TheThirdSixKeepsTheMovesOfTheTwoBefore) {
    LudoGame g = LudoGame::New();
    g = Rolled(g, 6, RollOutcome::Choose);
    LudoGame::Played p = Moved(g, 0);  // enters onto 0, rolls again
    EXPECT_EQ(p.move.from, -1);
    EXPECT_EQ(p.move.to, 0);
    EXPECT_TRUE(p.move.extraRoll);
    g = Rolled(p.game, 6, RollOutcome::Choose);
    g = Moved(g, 0).game;
    EXPECT_EQ(g.Index({true, 0}), 6);
    g = Rolled(g, 6, RollOutcome::ThirdSix);
    EXPECT_EQ(g.GetPieces(true), (Pieces{6, -1, -1, -1}));
    EXPECT_FALSE(g.IsRedTurn());
    EXPECT_EQ(g.GetPhase(), Phase::Roll);
    // Any other value clears the run.
    g = Rolled(g, 6, RollOutcome::Choose);
    EXPECT_EQ(g.SixesInRow(), 1);
    EXPECT_FALSE(g.Roll(4));  // a choice is due, not a roll
}

TEST(LudoGame, CapturesOffTheSafeCells) {
    // Red at 20 lands with a 4 on its road index 24, where two blue pieces stand.
    const Cell target = RoadCells(true)[24];
    int blueIndex = -1;
    for (int i = 0; i <= kLastLoopIndex; ++i) {
        if (RoadCells(false)[static_cast<std::size_t>(i)] == target) blueIndex = i;
    }
    ASSERT_GE(blueIndex, 0);
    const LudoGame two = LudoGame::At({20, -1, -1, -1}, {blueIndex, 30, blueIndex, -1}, true);
    const LudoGame::Played p = Moved(Rolled(two, 4, RollOutcome::Choose), 0);
    EXPECT_EQ(p.move.captured, (std::vector<PieceRef>{{false, 0}, {false, 2}}));
    EXPECT_EQ(p.game.GetPieces(false), (Pieces{-1, 30, -1, -1}));
    EXPECT_TRUE(p.move.extraRoll);  // one extra roll for the capture
    EXPECT_TRUE(p.game.IsRedTurn());
    EXPECT_EQ(p.game.GetPhase(), Phase::Roll);
    // A safe cell is shared: red 13 = (8,1) is blue's 39.
    ASSERT_EQ(RoadCells(true)[13], RoadCells(false)[39]);
    const LudoGame safe = LudoGame::At({10, -1, -1, -1}, {39, -1, -1, -1}, true);
    const LudoGame::Played s = Moved(Rolled(safe, 3, RollOutcome::Choose), 0);
    EXPECT_TRUE(s.move.captured.empty());
    EXPECT_EQ(s.game.PiecesOn(RoadCells(true)[13]), (std::vector<PieceRef>{{true, 0}, {false, 0}}));
    EXPECT_FALSE(s.game.IsRedTurn());
    // Pieces passed on the way are untouched.
    const LudoGame passing = LudoGame::At({20, -1, -1, -1}, {blueIndex, -1, -1, -1}, true);
    EXPECT_TRUE(Moved(Rolled(passing, 5, RollOutcome::Choose), 0).move.captured.empty());
}

TEST(LudoGame, TheFourthPieceHomeEndsTheGameForEitherSide) {
    const LudoGame red = LudoGame::At({56, 56, 56, 53}, {10, -1, -1, -1}, true);
    const LudoGame::Played r = Moved(Rolled(red, 3, RollOutcome::Choose), 3);
    EXPECT_TRUE(r.move.gameOver);
    EXPECT_FALSE(r.move.extraRoll);
    EXPECT_TRUE(r.game.RedWon());
    EXPECT_FALSE(r.game.Roll(6));
    const LudoGame blue = LudoGame::At({10, -1, -1, -1}, {56, 56, 50, 56}, false);
    const LudoGame::Played b = Moved(Rolled(blue, 6, RollOutcome::Choose), 2);
    EXPECT_TRUE(b.move.gameOver);
    EXPECT_EQ(b.game.GetPhase(), Phase::Over);
    EXPECT_FALSE(b.game.RedWon());
}

TEST(LudoGame, RecordsRoundTripAndBadOnesAreRefused) {
    const LudoGame g = LudoGame::At({3, -1, 56, 51}, {-1, 20, -1, -1}, false);
    const LudoCache cache = g.ToCache();
    EXPECT_FALSE(cache.isRed);
    EXPECT_EQ(cache.sixCount, 0);
    std::string fault;
    const std::optional<LudoGame> back = LudoGame::FromCache(cache, {2, 7}, &fault);
    ASSERT_TRUE(back) << fault;
    EXPECT_EQ(back->GetPieces(true), g.GetPieces(true));
    EXPECT_EQ(back->GetPieces(false), g.GetPieces(false));
    EXPECT_FALSE(back->IsRedTurn());
    EXPECT_EQ(back->Counts(), (LudoGame::NotSixCounts{2, 7}));
    // A list of the wrong length leaves only that colour at home.
    const std::optional<LudoGame> half = LudoGame::FromCache({true, 0, {1, 2}, {5, -1, -1, -1}}, {}, &fault);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->GetPieces(true), kHome);
    EXPECT_EQ(half->GetPieces(false), (Pieces{5, -1, -1, -1}));
    struct Bad {
        LudoCache cache;
        const char* why;
    };
    const Bad bad[] = {
        {{true, 0, {}, {1, 2, 3}}, "neither list fits"},
        {{true, 0, {57, -1, -1, -1}, {-1, -1, -1, -1}}, "an index of 57"},
        {{true, 0, {-1, -1, -1, -1}, {-2, -1, -1, -1}}, "an index of -2"},
        {{true, 0, {56, 56, 56, 56}, {-1, -1, -1, -1}}, "four red pieces at 56"},
    };
    for (const Bad& b : bad) {
        fault.clear();
        EXPECT_FALSE(LudoGame::FromCache(b.cache, {}, &fault)) << b.why;
        EXPECT_FALSE(fault.empty()) << b.why;
    }
}

TEST(LudoDice, ForcedSixAfterARunWithoutOne) {
    using D = hub::GameDifficulty;
    const Pieces out{3, -1, -1, -1};
    struct Case {
        D difficulty;
        Pieces red;
        bool redTurn;
        int lastPlain;  // the highest count that still rolls freely; one more forces the six
    };
    const Case cases[] = {
        {D::Easy, out, true, 4},    {D::Medium, out, true, 9},   {D::Hard, out, true, 14},
        {D::Easy, kHome, true, 1},  {D::Medium, kHome, true, 2}, {D::Hard, kHome, true, 3},
        {D::Easy, kHome, false, 9}, {D::Medium, out, false, 9},  {D::Hard, out, false, 9},
    };
    for (const Case& c : cases) {
        ScriptedRandomDraw random({}, {2});
        const int red = c.redTurn ? c.lastPlain : 0, blue = c.redTurn ? 0 : c.lastPlain;
        EXPECT_EQ(LudoDice::GetRandomDiceValue(c.difficulty, c.red, c.redTurn, red, blue, random), 2);
        EXPECT_EQ(LudoDice::GetRandomDiceValue(c.difficulty, c.red, c.redTurn, red + (c.redTurn ? 1 : 0), blue + (c.redTurn ? 0 : 1), random), 6);
        EXPECT_TRUE(random.Exhausted());
    }
    ScriptedRandomDraw any({}, {4});
    EXPECT_EQ(LudoDice::GetRandomDiceValue(D::None, out, true, 100, 0, any), 4);
}

// Red with a piece out at Easy: five plain rolls, then the sixth is a six; the counts carry over
// into the next game. Between friends nothing is forced.
TEST(LudoDice, CountsRunAcrossRollsAndGames) {
    LudoGame g = LudoGame::At({3, -1, -1, -1}, {40, -1, -1, -1}, true);
    ScriptedRandomDraw random({}, {1, 1, 1, 1, 1});
    for (int k = 0; k < 5; ++k) {
        const int value = LudoDice::Roll(g, true, hub::GameDifficulty::Easy, random);
        EXPECT_EQ(value, 1);
        g = g.Roll(value)->game;
        if (g.GetPhase() == Phase::Choose) g = g.Play(g.Movable().front())->game;
        // Blue passes: the next roll is red's again.
        if (!g.IsRedTurn()) g = g.Roll(1)->game.Play(0)->game;
    }
    EXPECT_EQ(g.Counts().red, 5);
    const LudoGame next = g.NextGame();
    EXPECT_EQ(next.GetPieces(true), kHome);
    EXPECT_EQ(next.Counts(), g.Counts());
    EXPECT_EQ(LudoDice::Roll(g, true, hub::GameDifficulty::Easy, random), 6);
    ScriptedRandomDraw friends({}, {3});
    EXPECT_EQ(LudoDice::Roll(g, false, hub::GameDifficulty::Easy, friends), 3);
    EXPECT_EQ(friends.Calls(), (std::vector<std::string>{"Range(1,7)"}));
}

}  // namespace
}  // namespace games::ludo
