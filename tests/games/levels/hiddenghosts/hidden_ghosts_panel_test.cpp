// The hidden-ghosts panel from its shipped templates: the build and reveal before taps count, a
// round's taps, tips and end, ten rounds to the stored records, restart, and leaving early.
#include "tests/games/levels/hiddenghosts/hidden_ghosts_world.h"

#include "engine/core/log.h"
#include "hub/constants.h"
#include "hub/game_event.h"
#include "hub/info/game_info_panel.h"
#include "hub/save_data.h"

namespace games::hiddenghosts::test {
namespace {

using hub::GameDifficulty;
using hub::GameState;
using hub::SaveData;

// The tests send hub events on this bus directly, so the panel's replay and restart run without
// the page or prompt that would normally raise them.
fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

// A null component counts as hidden, and so does an active one under an inactive parent.
bool Shown(const engine::Component* c) { return c && c->Owner().ActiveInHierarchy(); }

// The accessors read through the fixture's panel without a null check, so a test must have opened
// the panel first.
class HiddenGhostsPanelTest : public HiddenGhostsWorld {
protected:
    std::string RoundText() const { return panel->Round->GetText(); }
    std::string TipText() const { return panel->DescText->GetText(); }
    float TipAlpha() const { return panel->Desc_CanvasGroup->Alpha(); }
    // Plays the current round with hits only and waits for the next round (or the score page).
    void WinRound() {
        // A failed ASSERT here returns from this helper only; the calling test carries on with its
        // next line.
        ASSERT_TRUE(WaitGaming());
        HitAll();
        // The last hit ends the round within the tap itself, with no time step in between.
        ASSERT_EQ(panel->gameState, GameState::Finished);
        // The state is Finished when the wait begins, so Gaming can only mean the next board is
        // ready. After round 10 no board follows, and the win line ends the wait instead.
        StepUntil([this] { return panel->gameState == GameState::Gaming || Logged("Finished:HiddenGhosts Win Easy"); });
    }
};

TEST_F(HiddenGhostsPanelTest, TapsCountOnlyAfterTheBuildHalfASecondAndTheReveal) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(RoundText(), "1/10");
    EXPECT_EQ(panel->Score->GetText(), "0");
    EXPECT_FALSE(Shown(panel->Correct.Get()));
    EXPECT_FALSE(Shown(panel->Wrong.Get()));
    EXPECT_TRUE(Shown(panel->DescGhost_MyTMP.Get()));
    EXPECT_FALSE(Shown(panel->DescText.Get()));
    EXPECT_EQ(TipAlpha(), 1);
    EXPECT_TRUE(Logged("Event:HiddenGhost_Gamepage_Start difficulty=easy"));
    const HiddenGhostsConfig first{3, 3, 3, 40, 1.2f};
    // Round 1 has 3 ghosts on a 3 by 3 board, 40 points a hit and a reveal of 1.2 s; the later
    // checks of 40 points and 1.2 s rest on these values.
    EXPECT_EQ(Config(), first);
    // The play area takes the board's proportions.
    const engine::Rect area = panel->GameArea->GetRect();
    EXPECT_NEAR(area.height, area.width, 0.01f);

    const auto ghost = Cells(true).front();
    // The cells appear row by row from the top; then the ghosts show on their colour.
    float reveal = StepUntil([&] { return grid->NodeAt(ghost.first, ghost.second)->BgState() == 4; });
    // The time covers building the board and the pause after it, hence a range rather than an
    // exact value. State 4 is a ghost shown uncovered; further down, 2 is a hit and 3 a miss.
    ASSERT_GT(reveal, 0.4f);
    EXPECT_LT(reveal, 1.2f);
    EXPECT_TRUE(Shown(grid->NodeAt(ghost.first, ghost.second)->icon.Get()));
    Tap(ghost.first, ghost.second);
    EXPECT_EQ(grid->Round().FindTimes(), 0) << "no tap counts during the reveal";
    EXPECT_EQ(panel->gameState, GameState::None);

    // Taps count once the ghosts are covered again, 1.2 s after they showed.
    const float gaming = StepUntil([this] { return panel->gameState == GameState::Gaming; });
    EXPECT_NEAR(gaming, 1.2f, 0.05f);
    EXPECT_FALSE(Shown(grid->NodeAt(ghost.first, ghost.second)->icon.Get()));
    Tap(ghost.first, ghost.second);
    EXPECT_EQ(grid->Round().FindTimes(), 1);
    EXPECT_EQ(panel->GetScore(), 40);
    EXPECT_EQ(grid->NodeAt(ghost.first, ghost.second)->BgState(), 2);
    EXPECT_EQ(GameErrors(), std::vector<std::string>{});
}

TEST_F(HiddenGhostsPanelTest, AMissUsesATapAndALostRoundShowsItsUnfoundGhosts) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(WaitGaming());
    // Both lists are taken before the first tap, so the indexes below keep naming the same cells
    // for the whole round.
    const auto ghosts = Cells(true);
    const auto empty = Cells(false);
    ASSERT_EQ(ghosts.size(), 3u);

    Tap(empty[0].first, empty[0].second);
    EXPECT_EQ(grid->NodeAt(empty[0].first, empty[0].second)->BgState(), 3);
    EXPECT_EQ(TipText(), "2 taps left");
    EXPECT_FALSE(Shown(panel->DescGhost_MyTMP.Get()));
    Tap(empty[0].first, empty[0].second);  // tapped already: uses nothing
    Tap(engine::Vector2{2, 2});            // outside the board
    // FindTimes counts taps used, not ghosts found: the miss made it 1, and the two ignored taps
    // left it there.
    EXPECT_EQ(grid->Round().FindTimes(), 1);
    Tap(ghosts[0].first, ghosts[0].second);
    EXPECT_EQ(TipText(), "1 tap left");
    EXPECT_EQ(TipAlpha(), 1);
    // One miss and two hits use up the 3 taps with a ghost still covered, so the round is lost.
    // The tip fades out instead of counting down to 0.
    Tap(ghosts[1].first, ghosts[1].second);
    EXPECT_EQ(TipAlpha(), 0);

    EXPECT_EQ(panel->gameState, GameState::Finished);
    EXPECT_EQ(panel->GetScore(), 80) << "the hits of a lost round score";
    EXPECT_EQ(grid->NodeAt(ghosts[2].first, ghosts[2].second)->BgState(), 4) << "the ghost not found shows";
    EXPECT_EQ(grid->NodeAt(ghosts[0].first, ghosts[0].second)->BgState(), 2);
    Tap(ghosts[2].first, ghosts[2].second);
    EXPECT_EQ(grid->Round().FindTimes(), 3) << "the round is over";

    // The cross shows, and the next round starts 1.3 s after the last tap.
    Advance(0.4f);
    EXPECT_TRUE(Shown(panel->Wrong.Get()));
    EXPECT_FALSE(Shown(panel->Correct.Get()));
    // The checks bracket the 1.3 s pause: 0.4 + 0.85 = 1.25 s is still round 1, and 0.15 s more
    // makes 1.4 s, which is round 2.
    Advance(0.85f);
    EXPECT_EQ(RoundText(), "1/10");
    Advance(0.15f);
    EXPECT_EQ(RoundText(), "2/10");
    EXPECT_FALSE(Shown(panel->Wrong.Get()));
    EXPECT_EQ(Config().row, 4);
    EXPECT_EQ(TipText(), "3 taps left") << "later rounds tell the taps left from the start";
    EXPECT_EQ(panel->gameState, GameState::Finished) << "no taps until the new board is revealed";
}

TEST_F(HiddenGhostsPanelTest, TenRoundsEndOnTheScorePageWithTheRecordsStored) {
    // Stored before: a damaged all-time best, a higher week best and an equal day best.
    m_Store.SetString("game_hiddenghosts_all_time_max_score_with_1", "not a cipher text");
    // Each record tests another branch against the final 2180: 5000 must survive, an equal 2180
    // must stay, and the unreadable all-time best must give way to the new score.
    SaveData::UpdateHiddenGhostsMaxScoreInWeek(GameDifficulty::Easy, 5000);
    SaveData::UpdateHiddenGhostsMaxScoreInToday(GameDifficulty::Easy, 2180);
    // Drops whatever the seeding logged, so the error count at the end covers only the panel's own
    // run.
    m_Capture.Clear();
    ASSERT_NE(Open(), nullptr);
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(RoundText(), std::to_string(round) + "/10");
        WinRound();
    }
    EXPECT_TRUE(Logged("Finished:HiddenGhosts Win Easy"));
    // The start event is sent once a round, not once a game.
    EXPECT_EQ(CountOf("Event:HiddenGhost_Gamepage_Start difficulty=easy"), 10u);
    EXPECT_EQ(panel->GetScore(), 2180);
    EXPECT_EQ(SaveData::GetHiddenGhostsScore(), 2180);
    EXPECT_EQ(SaveData::GetHiddenGhostsMaxScoreInAllTime(GameDifficulty::Easy), 2180);
    EXPECT_EQ(SaveData::GetHiddenGhostsMaxScoreInWeek(GameDifficulty::Easy), 5000);
    EXPECT_EQ(SaveData::GetHiddenGhostsMaxScoreInToday(GameDifficulty::Easy), 2180);
    std::size_t damaged = 0;
    for (const auto& line : m_Capture.Lines())
        if (line.level == engine::LogLevel::Error && line.text.find("game_hiddenghosts_all_time") != std::string::npos) ++damaged;
    EXPECT_EQ(damaged, 1u) << "the damaged best is one error and reads as none";

    // Play again starts over at round 1 with nothing scored.
    m_Lines.clear();
    Bus().Send(hub::GameEvent::PlayAgain);
    EXPECT_TRUE(Logged("Interstitial"));
    EXPECT_EQ(RoundText(), "1/10");
    EXPECT_EQ(panel->GetScore(), 0);
    EXPECT_EQ(panel->Score->GetText(), "0");
    EXPECT_TRUE(WaitGaming());
}

TEST_F(HiddenGhostsPanelTest, ResetRestartsAtOnceBeforeATapAndAsksAfterOne) {
    ASSERT_NE(Open(), nullptr);
    panel->Reset->Press();
    EXPECT_FALSE(Logged("Event:HiddenGhost_Gamepage_Click_Restart")) << "not while the board is built";
    ASSERT_TRUE(WaitGaming());
    // Emptied before each press, so that the checks after it see only what that press caused.
    m_Lines.clear();
    panel->Reset->Press();
    EXPECT_TRUE(Logged("Event:HiddenGhost_Gamepage_Click_Restart"));
    EXPECT_TRUE(Logged("Event:HiddenGhost_Gamepage_Start difficulty=easy"));
    EXPECT_TRUE(Logged("Interstitial"));
    EXPECT_FALSE(Logged("RestartPrompt:HiddenGhosts"));
    EXPECT_EQ(panel->gameState, GameState::None);

    // After the first tap of the round the prompt asks; its confirmation restarts.
    ASSERT_TRUE(WaitGaming());
    // The restart built a new board, so the ghost cells are looked up afresh.
    Tap(Cells(true).front().first, Cells(true).front().second);
    m_Lines.clear();
    panel->Reset->Press();
    EXPECT_TRUE(Logged("RestartPrompt:HiddenGhosts"));
    EXPECT_FALSE(Logged("Event:HiddenGhost_Gamepage_Start difficulty=easy"));
    // The score still stands while the prompt is open; only the ReStart event clears it.
    EXPECT_EQ(panel->GetScore(), 40);
    Bus().Send(hub::GameEvent::ReStart);
    EXPECT_TRUE(Logged("Event:HiddenGhost_Gamepage_Start difficulty=easy"));
    EXPECT_EQ(panel->GetScore(), 0);
    EXPECT_EQ(grid->Round().FindTimes(), 0);
    EXPECT_TRUE(WaitGaming());
    EXPECT_EQ(RoundText(), "1/10");
}

TEST_F(HiddenGhostsPanelTest, LeavingMidBuildMidRevealOrBeforeTheLastRoundEndsStoresNothing) {
    // Each case's step runs on a freshly opened panel and stops at the moment of leaving.
    struct Case {
        const char* name;
        std::function<void()> until;
    };
    const Case cases[] = {
        {"mid-build", [this] { Advance(0.1f); }},
        {"mid-reveal", [this] { StepUntil([this] { return grid->NodeAt(Cells(true)[0].first, Cells(true)[0].second)->BgState() == 4; }); }},
        {"in the round-over pause", [this] {
             ASSERT_TRUE(WaitGaming());
             HitAll();
             // Half a second falls inside the 1.3 s pause, so the next round is still pending when
             // Back is pressed.
             Advance(0.5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(), nullptr);
        c.until();
        // Opening has already logged a start event; without this the check for no new round would
        // find that one.
        m_Lines.clear();
        panel->Back->Press();
        EXPECT_TRUE(Logged("Event:HiddenGhost_Gamepage_Click_Return"));
        ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<HiddenGhostsPanel>() == nullptr; }));
        // Longer than any wait left over: a build under 1.2 s plus a 1.2 s reveal, or the 1.3 s
        // pause. A timer that outlived the panel would show up as a start event or an error.
        Advance(3);
        EXPECT_FALSE(Logged("Event:HiddenGhost_Gamepage_Start difficulty=easy"));
        EXPECT_FALSE(m_Store.HasKey(std::string(hub::Constants::KEY_HIDDEN_GHOSTS_SCORE)));
        EXPECT_EQ(GameErrors(), std::vector<std::string>{});
        // Closes the info panel too, so that the next case does not open with it still up.
        Mgr().ClosePanel<hub::GameInfoPanel>();
        Advance(0.2f);
    }
}

}  // namespace
}  // namespace games::hiddenghosts::test
