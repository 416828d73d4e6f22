/*
 * Checks the default effect links against real saved data. The constructor passes null to
 * SetEffectLinks, so EffectServices returns the default set and not one installed by another test;
 * values saved through hub::SaveData must then come back through it.
 */
#include "hub/effect/effect_links.h"

#include <gtest/gtest.h>

#include "hub/save_data.h"
#include "tests/hub/hub_store_fixture.h"

namespace {

using hub::GameDifficulty;
using hub::GameType;

class EffectLinksTest : public tovex_test::HubStoreTest {
protected:
    EffectLinksTest() { hub::SetEffectLinks(nullptr); }
    hub::EffectLinks& Links() { return hub::EffectServices(); }
};

TEST_F(EffectLinksTest, ScoreUpdateStoresOnlyStrictlyGreaterBests) {
    // The score equals today's best, beats the week's 250 and stays below the all-time 500, so
    // only the week's best moves, to 300.
    hub::SaveData::UpdateGame2048Score(300);
    hub::SaveData::UpdateGame2048MaxScoreInToday(GameDifficulty::Easy, 300);
    hub::SaveData::UpdateGame2048MaxScoreInWeek(GameDifficulty::Easy, 250);
    hub::SaveData::UpdateGame2048MaxScoreInAllTime(GameDifficulty::Easy, 500);
    Links().UpdateScore(GameType::Game2048, GameDifficulty::Easy);
    const hub::ScoreBoard board = Links().GetScores(GameType::Game2048, GameDifficulty::Easy);
    EXPECT_EQ(board.score, 300);
    EXPECT_EQ(board.todayMax, 300);
    EXPECT_EQ(board.weekMax, 300);
    EXPECT_EQ(board.allTimeMax, 500);
    EXPECT_EQ(Links().GetScores(GameType::Sudoku, GameDifficulty::Easy).allTimeMax, 0) << "no score game";
}

TEST_F(EffectLinksTest, LevelsComeFromTheSavedDataOfEachLevelGame) {
    hub::SaveData::SaveColorConnectGameLevel(GameDifficulty::Easy, 21);
    hub::SaveData::SaveChessLevel(GameDifficulty::Hard, 7);
    EXPECT_EQ(Links().GetGameLevel(GameType::ColorConnect, GameDifficulty::Easy), 21);
    EXPECT_EQ(Links().GetGameLevel(GameType::ChessPuzzle, GameDifficulty::Hard), 7);
    // A game without levels answers 0, which differs from the level 1 that an unplayed level game
    // starts at.
    EXPECT_EQ(Links().GetGameLevel(GameType::Game2048, GameDifficulty::Hard), 0);
    EXPECT_EQ(hub::DifficultyParam(GameDifficulty::None), "none");
    EXPECT_EQ(hub::DifficultyParam(GameDifficulty::Medium), "medium");
}

}  // namespace
