// The puzzles' progress as a value: the stored level read at opening, the level assets by
// difficulty, solving, hints and the first level that may show an interstitial.
#include "games/chess/chess_puzzle_progress.h"

#include <gtest/gtest.h>

namespace games::chess::test {
namespace {

using hub::GameDifficulty;

TEST(ChessPuzzleProgressTest, OpensAtTheStoredLevelAndNamesItsAsset) {
    const struct {
        GameDifficulty difficulty;
        int stored;
        int level;
        const char* asset;
        const char* name;
    } cases[] = {
        {GameDifficulty::Easy, 1, 1, "chess_easy_1", "easy"},
        {GameDifficulty::Medium, 7, 7, "chess_medium_7", "medium"},
        {GameDifficulty::Hard, 30, 30, "chess_hard_30", "hard"},
        {GameDifficulty::Hard, 31, 31, "chess_hard_31", "hard"},  // past the last: the page finds no asset
        {GameDifficulty::Easy, 0, 1, "chess_easy_1", "easy"},
        {GameDifficulty::Medium, -5, 1, "chess_medium_1", "medium"},
        {GameDifficulty::None, 2, 2, "chess_easy_2", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset);
        const ChessPuzzleProgress progress = ChessPuzzleProgress::Open(c.difficulty, c.stored);
        EXPECT_EQ(progress.level, c.level);
        EXPECT_EQ(progress.hints, 0);
        EXPECT_EQ(progress.AssetName(), c.asset);
        EXPECT_EQ(progress.DifficultyName(), c.name);
    }
}

TEST(ChessPuzzleProgressTest, SolvingMovesOnAndInterstitialsStartAtLevelFour) {
    ChessPuzzleProgress progress = ChessPuzzleProgress::Open(GameDifficulty::Easy, 1);
    const bool allowed[] = {false, false, false, true, true};  // while levels 1 to 5 are played
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(progress.level, level);
        EXPECT_EQ(progress.AllowsInterstitial(), allowed[level - 1]) << "level " << level;
        EXPECT_EQ(progress.Solve(), level + 1) << "the level to store";
    }
}

TEST(ChessPuzzleProgressTest, HintsAreSpentOnlyWhenBoughtAndOutliveLevels) {
    ChessPuzzleProgress progress = ChessPuzzleProgress::Open(GameDifficulty::Hard, 3);
    EXPECT_FALSE(progress.SpendHint());
    EXPECT_EQ(progress.hints, 0);
    progress.EarnHint();
    progress.EarnHint();
    EXPECT_TRUE(progress.SpendHint());
    progress.Solve();
    EXPECT_EQ(progress.hints, 1) << "a new level keeps the bought hints";
    EXPECT_TRUE(progress.SpendHint());
    EXPECT_FALSE(progress.SpendHint());
}

}  // namespace
}  // namespace games::chess::test
