// The snake panel: the score and the all-time best with its ripple, the records kept during play,
// the last score stored at every end, play again and home, pause, Back during the game-over wait,
// and damaged stored records.
#include "tests/games/arcade/snake/snake_world.h"

#include "hub/constants.h"
#include "hub/game_event.h"
#include "hub/info/game_info_panel.h"
#include "hub/save_data.h"

namespace games::snake::test {
namespace {

using hub::GameDifficulty;
using hub::GameState;
using hub::SaveData;

// The game-level event bus. Sending on it drives the panel directly, without a score page or a
// button to press.
fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

// Reads the score, the best and the ripple from the panel's widgets, so a test can hold what is
// displayed against GetScore() and the stored records.
class SnakePanelTest : public SnakeWorld {
protected:
    std::string ScoreText() const { return panel->Score->GetText(); }
    std::string BestText() const { return panel->AllTimeScore->GetText(); }
    // The alpha is 0 both before the ripple and after it has faded, so the tests pair it with
    // RipplePlayed() to tell the two apart.
    float RippleAlpha() const { return panel->ScoreCircle1_CanvasGroup->Alpha(); }
    // Straight on from the start until the right wall: the 11th step collides.
    void RunIntoTheWall() {
        while (!Game().Over()) Steps(1);
    }
};

TEST_F(SnakePanelTest, AFirstGameRipplesOnceRaisesTheRecordsAsItGoesAndStoresTheLastScore) {
    // Foods on the 5th and 9th steps' cells (2 and 3 points).
    ASSERT_NE(Open(GameDifficulty::Easy, {{7, 10}, {11, 10}}), nullptr);
    EXPECT_EQ(panel->Difficulty->GetText(), "Easy mode");
    EXPECT_EQ(ScoreText(), "0");
    EXPECT_EQ(BestText(), "0");
    EXPECT_EQ(RippleAlpha(), 0);
    // Easy starts at column 2, so five steps bring the head to column 7 and the first food.
    Steps(5);
    EXPECT_EQ(panel->GetScore(), 2);
    EXPECT_EQ(ScoreText(), "2");
    EXPECT_EQ(BestText(), "2");
    EXPECT_TRUE(panel->RipplePlayed());
    EXPECT_GT(RippleAlpha(), 0.5f) << "the ripple has begun";
    // All three records are already raised here, in the middle of play, while the last score is
    // written only after the game has ended.
    EXPECT_EQ(SaveData::GetSnakeMaxScoreInAllTime(GameDifficulty::Easy), 2);
    EXPECT_EQ(SaveData::GetSnakeMaxScoreInWeek(GameDifficulty::Easy), 2);
    EXPECT_EQ(SaveData::GetSnakeMaxScoreInToday(GameDifficulty::Easy), 2);
    // Four Easy steps are 32 frames, one full second, so the ripple has had time to fade by the
    // second food: 2 + 3 = 5 points.
    Steps(4);
    EXPECT_EQ(panel->GetScore(), 5);
    EXPECT_EQ(BestText(), "5");
    EXPECT_EQ(RippleAlpha(), 0) << "faded after 0.9 s and not played again";
    EXPECT_EQ(SaveData::GetSnakeMaxScoreInToday(GameDifficulty::Easy), 5);

    RunIntoTheWall();
    EXPECT_EQ(panel->gameState, GameState::Finished);
    // 15 frames are 0.47 s and two more make 0.53 s, which brackets the half second without
    // landing exactly on it.
    Frames(15);
    EXPECT_FALSE(Logged("Event:User_Game_Finish")) << "the score page waits half a second";
    EXPECT_EQ(m_Store.HasKey(std::string(hub::Constants::KEY_SNAKE_SCORE)), false);
    Frames(2);
    EXPECT_TRUE(Logged("Finished:Snake Win Easy"));
    EXPECT_TRUE(Logged("Event:User_Game_Finish"));
    EXPECT_EQ(SaveData::GetSnakeScore(), 5);

    // Play again: the best stays, the score restarts; a game without food stores its 0.
    m_Lines.clear();
    // The checks follow with no frame in between, so the new game has to be made inside Send
    // itself.
    Bus().Send(hub::GameEvent::PlayAgain);
    EXPECT_TRUE(Logged("Interstitial"));
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_EQ(ScoreText(), "0");
    EXPECT_EQ(BestText(), "5");
    EXPECT_FALSE(panel->RipplePlayed());
    EXPECT_EQ(Game().Cells().size(), 1u);
    // Both scripted foods are used up, so later ones lie in the bottom row and the run along row
    // 10 scores nothing.
    RunIntoTheWall();
    Frames(17);
    EXPECT_TRUE(Logged("Finished:Snake Win Easy"));
    // The last score is overwritten even by a lower one; the records below keep their 5.
    EXPECT_EQ(SaveData::GetSnakeScore(), 0);
    EXPECT_EQ(SaveData::GetSnakeMaxScoreInAllTime(GameDifficulty::Easy), 5);
    EXPECT_EQ(SaveData::GetSnakeMaxScoreInToday(GameDifficulty::Easy), 5);

    // Home closes the panel.
    Bus().Send(hub::GameEvent::ToHome);
    // The panel may take some frames to go, hence the pumping instead of an immediate check.
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<SnakePanel>() == nullptr; }));
    EXPECT_EQ(GameErrors(), std::vector<std::string>{});
}

TEST_F(SnakePanelTest, AScoreBelowTheBestsChangesNoRecordAndTheRippleWaitsForTheBest) {
    // Stored before Open so that the panel starts from them. The three values differ to show that
    // each record is compared on its own: a final 5 beats 4 and 3 but not 9.
    SaveData::UpdateSnakeMaxScoreInAllTime(GameDifficulty::Hard, 4);
    SaveData::UpdateSnakeMaxScoreInWeek(GameDifficulty::Hard, 9);
    SaveData::UpdateSnakeMaxScoreInToday(GameDifficulty::Hard, 3);
    ASSERT_NE(Open(GameDifficulty::Hard, {{7, 11}, {9, 11}}), nullptr);
    EXPECT_EQ(BestText(), "4");
    // From column 2 to the food in column 7: 2 points, below all three records.
    Steps(5);
    EXPECT_EQ(panel->GetScore(), 2);
    EXPECT_FALSE(panel->RipplePlayed());
    EXPECT_EQ(SaveData::GetSnakeMaxScoreInToday(GameDifficulty::Hard), 3);
    // The second food comes two steps after the first, inside the combo's seven, so it gives 3
    // points and the total of 5 passes the best of 4.
    Steps(2);
    EXPECT_EQ(panel->GetScore(), 5);
    EXPECT_TRUE(panel->RipplePlayed());
    EXPECT_EQ(BestText(), "5");
    EXPECT_EQ(SaveData::GetSnakeMaxScoreInAllTime(GameDifficulty::Hard), 5);
    EXPECT_EQ(SaveData::GetSnakeMaxScoreInWeek(GameDifficulty::Hard), 9);
    EXPECT_EQ(SaveData::GetSnakeMaxScoreInToday(GameDifficulty::Hard), 5);
}

TEST_F(SnakePanelTest, PauseStopsTheSnakeUntilPressedAgain) {
    ASSERT_NE(Open(), nullptr);
    Steps(2);
    panel->Pause->Press();
    EXPECT_TRUE(Logged("Event:Snake_Game_Click_Stop"));
    EXPECT_TRUE(board->IsPause());
    const std::vector<SnakeCell> cells = Game().Cells();
    // Six steps' worth of frames would carry an unpaused snake from column 4 to column 10.
    Steps(6);
    EXPECT_EQ(Game().Cells(), cells);
    // The pause is held by the board; the panel's state does not change for it.
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    panel->Pause->Press();
    EXPECT_EQ(IndexOf("Event:Snake_Game_Click_Stop") < IndexOf("Event:Snake_Game_Click_Continue"), true);
    Steps(1);
    EXPECT_EQ(Game().Head(), (SnakeCell{5, 10})) << "on from where it stopped";
}

TEST_F(SnakePanelTest, BackDuringTheGameOverWaitStoresNothingAndOpensNoDialog) {
    ASSERT_NE(Open(), nullptr);
    // Stops on the colliding step, so the half-second wait has only just begun when Back is
    // pressed.
    RunIntoTheWall();
    m_Lines.clear();
    panel->Back->Press();
    EXPECT_TRUE(Logged("Event:Snake_Game_Click_Return"));
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<SnakePanel>() == nullptr; }));
    // Longer than the wait, so a finish still pending after the close would show up in the checks
    // below.
    Advance(1);
    EXPECT_FALSE(Logged("Event:User_Game_Finish"));
    EXPECT_FALSE(m_Store.HasKey(std::string(hub::Constants::KEY_SNAKE_SCORE)));
    EXPECT_EQ(GameErrors(), std::vector<std::string>{});
}

TEST_F(SnakePanelTest, DamagedStoredRecordsReadAsNoneWithAnErrorAndTheGameStarts) {
    // Written straight to the store, past SaveData, so that its getters meet text they cannot
    // read.
    m_Store.SetString("snake_all_time_max_score_with_1", "not a cipher text");
    m_Store.SetString(std::string(hub::Constants::KEY_SNAKE_SCORE), "\x01\x02");
    // Only errors logged from the opening onwards are to be counted.
    m_Capture.Clear();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(BestText(), "0");
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_EQ(SaveData::GetSnakeScore(), 0);
    std::size_t damaged = 0;
    for (const auto& line : m_Capture.Lines())
        if (line.level == engine::LogLevel::Error && line.text.find("snake_all_time") != std::string::npos) ++damaged;
    // A lower bound, since the record may be read more than once.
    EXPECT_GE(damaged, 1u);
    Steps(1);
    EXPECT_EQ(Game().Head(), (SnakeCell{3, 10}));
}

}  // namespace
}  // namespace games::snake::test
