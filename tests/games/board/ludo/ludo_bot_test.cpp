#include "games/board/ludo/ludo_bot.h"

#include <gtest/gtest.h>

#include "tests/games/scripted_random_draw.h"

namespace games::ludo {
namespace {

using D = hub::GameDifficulty;
constexpr Pieces kHome{-1, -1, -1, -1};

// Blue to choose after rolling `dice` with the pieces given.
LudoGame BlueRolled(const Pieces& blue, int dice, const Pieces& red = kHome) {
    const std::optional<LudoGame::Rolled> rolled = LudoGame::At(red, blue, false).Roll(dice);
    EXPECT_TRUE(rolled && rolled->outcome == RollOutcome::Choose);
    return rolled ? rolled->game : LudoGame::New();
}

// Blue road indices 0, 13, 26, 39 are safe; red's index r is blue's r + 26 (mod 52): red 10 is
// blue 36, red 39 blue 13, red 48 blue 22.
TEST(LudoBot, RulePrecedence) {
    struct Case {
        const char* name;
        D difficulty;
        Pieces blue;
        int dice;
        Pieces red;
        std::optional<int> nextMove;
        BotRule rule;
        std::vector<int> candidates;  // the list the pick is drawn from
    };
    const Case cases[] = {
        {"remembered piece first", D::Medium, {0, -1, 9, -1}, 6, kHome, 2, BotRule::MoveAgain, {}},
        {"a six brings a piece out", D::Medium, {0, -1, 7, -1}, 6, kHome, std::nullopt, BotRule::BringOut, {1, 3}},
        {"remembered but stuck: from rule 2", D::Hard, {51, -1, 7, -1}, 6, kHome, 0, BotRule::BringOut, {1, 3}},
        {"reach a safe cell", D::Hard, {10, 20, 35, -1}, 3, {10, -1, -1, -1}, std::nullopt, BotRule::ReachSafe, {0}},
        {"leave a safe cell on a six", D::Medium, {13, 26, 56, 56}, 6, kHome, std::nullopt, BotRule::LeaveSafe, {0, 1}},
        {"Hard captures", D::Hard, {30, 21, 56, 56}, 6, {10, -1, -1, -1}, std::nullopt, BotRule::Capture, {0}},
        {"Medium never prefers a capture", D::Medium, {30, 21, 56, 56}, 6, {10, -1, -1, -1}, std::nullopt, BotRule::Random, {0, 1}},
        {"Hard: a safe cell over a capture", D::Hard, {11, 20, 56, 56}, 2, {39, 48, -1, -1}, std::nullopt, BotRule::ReachSafe, {0}},
        {"Easy: any movable piece", D::Easy, {13, -1, 56, -1}, 6, kHome, 0, BotRule::Easy, {0, 1, 3}},
    };
    for (const Case& c : cases) {
        const LudoGame game = BlueRolled(c.blue, c.dice, c.red);
        const int pick = c.candidates.empty() ? 0 : static_cast<int>(c.candidates.size()) - 1;
        ScriptedRandomDraw random({}, c.candidates.empty() ? std::vector<int>{} : std::vector<int>{pick});
        const BotChoice choice = LudoBot::Choose(game, c.difficulty, c.nextMove, random);
        EXPECT_EQ(choice.rule, c.rule) << c.name;
        if (c.candidates.empty()) {
            EXPECT_EQ(choice.piece, *c.nextMove) << c.name;
            EXPECT_TRUE(random.Calls().empty()) << c.name;
        } else {
            EXPECT_EQ(choice.piece, c.candidates.back()) << c.name;
            EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Range(0," + std::to_string(c.candidates.size()) + ")"})) << c.name;
        }
        EXPECT_EQ(choice.nextMove.has_value(), c.rule == BotRule::LeaveSafe || c.rule == BotRule::MoveAgain) << c.name;
    }
}

// The piece that left a safe cell on a six moves again on the extra roll, whatever the value.
TEST(LudoBot, APieceLeavingASafeCellOnASixMovesAgain) {
    ScriptedRandomDraw random({}, {0});
    const LudoGame first = BlueRolled({13, 21, 56, 56}, 6);
    const BotChoice leave = LudoBot::Choose(first, D::Hard, std::nullopt, random);
    ASSERT_EQ(leave.rule, BotRule::LeaveSafe);
    ASSERT_EQ(leave.piece, 0);
    const LudoGame::Played played = *first.Play(leave.piece);
    ASSERT_TRUE(played.move.extraRoll);
    const LudoGame again = played.game.Roll(4)->game;  // 19 + 4 or 21 + 4: neither reaches a safe cell
    const BotChoice follow = LudoBot::Choose(again, D::Hard, leave.nextMove, random);
    EXPECT_EQ(follow.rule, BotRule::MoveAgain);
    EXPECT_EQ(follow.piece, 0);
}

TEST(LudoBot, CandidateLists) {
    const LudoGame game = BlueRolled({-1, 13, 20, 33}, 6, {2, 13, -1, -1});
    // Blue 33 + 6 = 39 is safe; blue 20 + 6 = 26 is red's 0 (safe, holds nothing); red's 13 is blue's 39.
    EXPECT_EQ(LudoBot::GetBotNotMoveChess(game), (std::vector<int>{0}));
    EXPECT_EQ(LudoBot::GetBotCanMoveSafePointChess(game), (std::vector<int>{2, 3}));
    EXPECT_EQ(LudoBot::GetBotInSafePointChess(game), (std::vector<int>{1}));
    // Blue 13 + 6 = 19 is red's 45; red 2 is blue 28: none of them is a capture.
    EXPECT_TRUE(LudoBot::GetBotCanEatChess(game).empty());
    const LudoGame eat = BlueRolled({22, -1, -1, -1}, 6, {2, -1, -1, -1});
    EXPECT_EQ(LudoBot::GetBotCanEatChess(eat), (std::vector<int>{0}));
}

}  // namespace
}  // namespace games::ludo
