// The sound-memory page from its shipped template: the opening, playback and taps through the
// event system, rounds and records, the Hard pair window on a scripted clock, the number keys,
// the failure and the continue offer's answers, and leaving at any moment.
#include "tests/games/arcade/soundmemory/sound_memory_world.h"

#include "engine/core/log.h"
#include "framework/runtime/app_config.h"
#include "hub/constants.h"
#include "hub/game_event.h"
#include "hub/info/game_info_panel.h"
#include "hub/save_data.h"
#include "hub/time_utilities.h"

namespace games::soundmemory::test {
namespace {

using hub::GameDifficulty;
using hub::GameState;
using hub::SaveData;

fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

bool Shown(const engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }

class SoundMemoryPanelTest : public SoundMemoryWorld {
protected:
    std::string Text(const engine::Ref<fw::MyTMP>& label) const { return label->GetText(); }
    // The virtual clock counts microseconds, hence the factor of 1000.
    void SetClock(std::int64_t millis) { m_Runtime.WallClock().SetVirtualNow(millis * 1000); }
    // A tile tapped at a given wall-clock instant.
    void TapAt(int index, std::int64_t millis) {
        // The clock is set first because the tap is judged by the wall time at which it arrives.
        // The handler is called directly and no frame runs in between, so two taps are apart by
        // exactly the difference of their millis.
        SetClock(millis);
        board->HandlerTileClick(*board->Tile(index));
    }
    bool Failed() const { return Logged("Finished:SoundMemory Lost " + std::string(fw::EnumToString(panel->difficulty))); }
};

TEST_F(SoundMemoryPanelTest, RoundsGrowByOneStepAndRaiseTheRecords) {
    ASSERT_NE(Open(GameDifficulty::Easy), nullptr);
    EXPECT_EQ(Text(panel->Difficulty), "Easy mode");
    EXPECT_EQ(Text(panel->CenterScoreTitle), "SCORE:");
    EXPECT_EQ(Text(panel->Score), "0");
    EXPECT_EQ(Text(panel->AllTimeScore), "0");
    EXPECT_EQ(Text(panel->Test), "") << "ReleaseMode shows no sequence";
    EXPECT_TRUE(Shown(board->easy.Get()));
    EXPECT_FALSE(Shown(board->hard.Get()));
    ASSERT_EQ(board->Tiles().size(), 3u);
    EXPECT_EQ(panel->gameState, GameState::None);
    EXPECT_TRUE(m_Store.HasKey(std::string(hub::Constants::KEY_SOUND_MEMORY_SCORE))) << "opening stores 0";

    // The first game starts 1 s after the opening and plays one step.
    const std::int64_t before = Plays();
    const float start = StepUntil([this] { return panel->gameState == GameState::Gaming; });
    EXPECT_NEAR(start, 1.0f, 0.05f);
    EXPECT_TRUE(Logged("Event:Sound_Gamepage_Game_Start difficulty=easy"));
    ASSERT_EQ(board->Sequence().size(), 1u);
    EXPECT_EQ(Plays(), before + 1) << "the step sounds";
    EXPECT_TRUE(board->PlayingSequence());

    // A tap while the sequence plays (its 0.9 s after the last step included) is ignored, silently.
    const int first = board->Sequence()[0][0];
    // The only step sounds as the game starts, so 0.8 s plus the one frame of the tap, about 0.82
    // s, still falls inside the 0.9 s tail.
    m_Runtime.Run(0.8);
    const std::int64_t quiet = Plays();
    Tap(first);
    EXPECT_EQ(Plays(), quiet);
    EXPECT_EQ(board->Round().StepsLeft().size(), 1u);

    ASSERT_TRUE(WaitForTaps());
    const engine::Color rest = board->Tile(first)->RestColor();
    Tap(first);
    EXPECT_EQ(Plays(), quiet + 1) << "a tap sounds its tile";
    m_Runtime.Step(1.0f / 60);  // tweens move from the frame after the one they were made in
    EXPECT_NE(board->Tile(first)->spriteRenderer->GetColor(), rest) << "and flashes it";
    EXPECT_EQ(board->Score(), 1);
    EXPECT_EQ(Text(panel->Score), "1");
    EXPECT_EQ(Text(panel->CenterScore), "1");
    // A first round on a best of 0 is a new best: the rings, and 1 in all three records.
    EXPECT_TRUE(panel->PlayedUpdateScoreAnim());
    EXPECT_EQ(Text(panel->AllTimeScore), "1");
    EXPECT_EQ(SaveData::GetSoundMemoryScore(), 1);
    EXPECT_EQ(SaveData::GetSoundMemoryMaxScoreInAllTime(GameDifficulty::Easy), 1);
    EXPECT_EQ(SaveData::GetSoundMemoryMaxScoreInWeek(GameDifficulty::Easy), 1);
    EXPECT_EQ(SaveData::GetSoundMemoryMaxScoreInToday(GameDifficulty::Easy), 1);

    // The 1 s pause before the next round ignores taps too.
    m_Runtime.Run(0.5);
    const std::int64_t paused = Plays();
    Tap(first);
    EXPECT_EQ(Plays(), paused);
    // Two single frames have passed besides the 0.5 s run, one after the scoring tap and one in
    // the ignored tap, so about 0.47 s of the pause is left. The 0.05 tolerance covers this.
    const float next = StepUntil([this] { return board->Count() == 2; });
    EXPECT_NEAR(next, 0.5f, 0.05f);
    EXPECT_EQ(board->Sequence().size(), 2u);

    // Round 2 raises the records again without rings (they are over, and play once a page).
    ASSERT_TRUE(WaitForTaps());
    EXPECT_EQ(panel->ScoreCircle1_CanvasGroup->Alpha(), 0);
    PlayRound();
    EXPECT_EQ(board->Score(), 2);
    EXPECT_EQ(panel->ScoreCircle1_CanvasGroup->Alpha(), 0);
    EXPECT_EQ(Text(panel->AllTimeScore), "2");
    EXPECT_EQ(SaveData::GetSoundMemoryMaxScoreInWeek(GameDifficulty::Easy), 2);
    StepUntil([this] { return board->Count() == 3; });
    EXPECT_EQ(board->Sequence().size(), 3u);
    EXPECT_EQ(Errors("SoundMemory"), std::vector<std::string>{});
}

TEST_F(SoundMemoryPanelTest, AWrongTapFailsAndTheContinueOfferIsAnswered) {
    // The best of 5 must be stored before the page opens, as it is shown from the start. It also
    // keeps the scores of 0 and 1 reached below from being a new best.
    SaveData::UpdateSoundMemoryMaxScoreInAllTime(GameDifficulty::Medium, 5);
    ASSERT_NE(Open(GameDifficulty::Medium), nullptr);
    EXPECT_TRUE(Shown(board->hard.Get()));
    EXPECT_FALSE(Shown(board->easy.Get()));
    EXPECT_EQ(board->Tiles().size(), 4u);
    EXPECT_EQ(Text(panel->AllTimeScore), "5");
    ASSERT_TRUE(WaitForTaps());
    const int right = board->Sequence()[0][0];
    const int wrong = (right + 1) % 4;
    const engine::Color rest = board->Tile(wrong)->RestColor();
    const std::int64_t before = Plays();
    Tap(wrong);
    EXPECT_EQ(Plays(), before + 1) << "the wrong tile still sounds";
    EXPECT_EQ(panel->gameState, GameState::Finished) << "at once";
    m_Runtime.Step(1.0f / 60);
    EXPECT_NE(board->Tile(wrong)->spriteRenderer->GetColor(), rest) << "and flashes";
    EXPECT_TRUE(Logged("Event:Sound_Gamepage_Game_Finish difficulty=medium"));
    // With the frame before it this makes about 0.3 s since the tap, short of the 0.4 s at which
    // the offer comes; the wait that follows should take the last 0.1 s.
    m_Runtime.Run(0.28);
    EXPECT_FALSE(Failed());
    const float offer = StepUntil([this] { return Failed(); });
    EXPECT_NEAR(offer, 0.1f, 0.05f) << "the offer 0.4 s after the tap";
    EXPECT_EQ(Plays(), before + 2) << "with the failure sound";
    EXPECT_FALSE(panel->PlayedUpdateScoreAnim());

    // An earned revive replays a new sequence of the same length, the score kept.
    Bus().Send(hub::GameEvent::ReviewGame);
    // The restart is delayed: 0.45 s after the answer the page is still in the failed state, and
    // only the next wait sees the new game.
    m_Runtime.Run(0.45);
    EXPECT_EQ(panel->gameState, GameState::Finished);
    ASSERT_GE(StepUntil([this] { return panel->gameState == GameState::Gaming; }), 0);
    EXPECT_EQ(board->Count(), 1);
    EXPECT_EQ(board->Score(), 0);
    EXPECT_FALSE(board->Round().PairPending());
    ASSERT_TRUE(WaitForTaps());
    PlayRound();
    EXPECT_EQ(board->Score(), 1);
    EXPECT_EQ(SaveData::GetSoundMemoryScore(), 1);
    // Today's record is still 0 and the score of 1 would beat it, yet it is not written while the
    // all-time best of 5 stands above the score.
    EXPECT_EQ(SaveData::GetSoundMemoryMaxScoreInToday(GameDifficulty::Medium), 0) << "below the best: the page waits";

    // Round 2 fails; declining the offer leads to the score page 0.5 s later.
    StepUntil([this] { return board->Count() == 2; });
    ASSERT_TRUE(WaitForTaps());
    Tap((board->Round().StepsLeft()[0][0] + 1) % 4);
    StepUntil([this] { return Failed(); });
    m_Lines.clear();
    Bus().Send(hub::GameEvent::GameFailed);
    m_Runtime.Run(0.45);
    // The score page is logged as Win although the round was lost; Lost stands for the continue
    // offer. The score is 1 by now, from the first round.
    EXPECT_FALSE(Logged("Finished:SoundMemory Win Medium"));
    EXPECT_GE(StepUntil([this] { return Logged("Finished:SoundMemory Win Medium"); }), 0);

    // Play again: 0 shown and stored, a new game 1 s later, an interstitial.
    Bus().Send(hub::GameEvent::PlayAgain);
    // No frame runs between the event and these checks, so the reset of the label and the stored
    // score has to happen while the event is being sent.
    EXPECT_EQ(Text(panel->Score), "0");
    EXPECT_EQ(SaveData::GetSoundMemoryScore(), 0);
    EXPECT_TRUE(Logged("Interstitial"));
    ASSERT_GE(StepUntil([this] { return panel->gameState == GameState::Gaming; }), 0);
    EXPECT_EQ(board->Count(), 1);
    EXPECT_EQ(board->Score(), 0);
}

TEST_F(SoundMemoryPanelTest, AHardPairNeedsItsSecondTileWithin100Milliseconds) {
    // Each round 1 here opens with the pair [0, 1] (0.9 is not below 0.64, then tiles 0 and 1).
    // Round 2 then plays [0, 1], [2].
    ASSERT_NE(Open(GameDifficulty::Hard, {0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 2}), nullptr);
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::int64_t>> taps;  // tile, millis after the first tap
        bool failsAtOnce;
    };
    // Only the last case depends on time passing. The first two are decided by the second tap
    // itself: 150 ms is over the limit, and tile 1 is no longer wanted once it has been tapped.
    const Case fails[] = {
        {"second tap at 150 ms", {{0, 0}, {1, 150}}, true},
        {"the same tile twice", {{1, 0}, {1, 20}}, true},
        {"no second tap", {{0, 0}}, false},
    };
    for (const Case& c : fails) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WaitForTaps());
        ASSERT_EQ(board->Sequence(), (SoundOrder{{0, 1}}));
        // Failed() searches the logged lines, so the Lost line of the case before has to go or the
        // wait below would end at once.
        m_Lines.clear();
        const std::int64_t t0 = hub::TimeUtilities::CurrentTimeMillis();
        for (const auto& [tile, after] : c.taps) TapAt(tile, t0 + after);
        EXPECT_EQ(panel->gameState == GameState::Finished, c.failsAtOnce);
        if (!c.failsAtOnce) {
            EXPECT_TRUE(board->Round().PairPending());
            m_Runtime.Run(0.15);
            EXPECT_EQ(panel->gameState, GameState::Gaming) << "the check waits 0.2 s";
            ASSERT_GE(StepUntil([this] { return panel->gameState == GameState::Finished; }), 0);
            EXPECT_FALSE(board->Round().PairPending());
        }
        ASSERT_GE(StepUntil([this] { return Failed(); }), 0);
        Bus().Send(hub::GameEvent::ReviewGame);
    }

    // At 99 ms the pair passes, and no check fails it afterwards.
    ASSERT_TRUE(WaitForTaps());
    const std::int64_t t0 = hub::TimeUtilities::CurrentTimeMillis();
    // Tile 1 comes first here, the reverse of the drawn order, which does not matter. 99 ms is the
    // longest gap in whole milliseconds that passes.
    TapAt(1, t0);
    TapAt(0, t0 + 99);
    EXPECT_EQ(board->Score(), 1);
    // 0.3 s runs past the 0.2 s check that the first tap set off and stays inside the 1 s pause
    // before round 2.
    m_Runtime.Run(0.3);
    EXPECT_EQ(panel->gameState, GameState::Gaming);

    // The keys 1 and 2 down in one frame play the pair as two fingers.
    ASSERT_GE(StepUntil([this] { return board->Count() == 2; }), 0);
    ASSERT_TRUE(WaitForTaps());
    ASSERT_EQ(board->Sequence(), (SoundOrder{{0, 1}, {2}}));
    // Both keys go down before the frame is stepped, so they are handled in one frame. Key 1 is
    // tile 0 and key 2 is tile 1.
    Key('1', true);
    Key('2', true);
    m_Runtime.Step(1.0f / 60);
    Key('1', false);
    Key('2', false);
    m_Runtime.Step(1.0f / 60);
    EXPECT_EQ(board->Round().StepsLeft().size(), 1u) << "the pair done, one step left";
    EXPECT_EQ(panel->gameState, GameState::Gaming);
}

TEST_F(SoundMemoryPanelTest, KeysPressTheirTilesLikeFingers) {
    // Two rounds are scripted, the first and the one after the revive, and each takes one value of
    // 0.9 and the tiles 2 and 3.
    ASSERT_NE(Open(GameDifficulty::Hard, {0.9f, 0.9f}, {2, 3, 2, 3}), nullptr);
    ASSERT_GE(StepUntil([this] { return panel->gameState == GameState::Gaming; }), 0);
    ASSERT_EQ(board->Sequence(), (SoundOrder{{2, 3}}));
    // During the playback a key is ignored like a tap, and silent.
    const std::int64_t quiet = Plays();
    Key('3', true);
    m_Runtime.Step(1.0f / 60);
    Key('3', false);
    m_Runtime.Step(1.0f / 60);
    EXPECT_EQ(Plays(), quiet);
    EXPECT_FALSE(board->Round().PairPending());

    // Key 3 alone opens the pair and fails it 0.2 s later.
    ASSERT_TRUE(WaitForTaps());
    Key('3', true);
    m_Runtime.Step(1.0f / 60);
    Key('3', false);
    m_Runtime.Step(1.0f / 60);
    EXPECT_TRUE(board->Round().PairPending());
    EXPECT_EQ(Plays(), quiet + 1);
    const float fail = StepUntil([this] { return panel->gameState == GameState::Finished; });
    // The check counts from the tap. That was in the frame with the key down, and the frame with
    // the key up has passed since, so one frame is taken off the 0.2 s.
    EXPECT_NEAR(fail, 0.2f - 1.0f / 60, 0.03f);
    EXPECT_GE(StepUntil([this] { return Failed(); }), 0);
    Bus().Send(hub::GameEvent::ReviewGame);
    ASSERT_TRUE(WaitForTaps());
    ASSERT_EQ(board->Sequence(), (SoundOrder{{2, 3}}));
    Key('4', true);
    Key('3', true);
    m_Runtime.Step(1.0f / 60);
    Key('4', false);
    Key('3', false);
    m_Runtime.Step(1.0f / 60);
    EXPECT_EQ(board->Score(), 1) << "keys 3 and 4 together";
}

TEST_F(SoundMemoryPanelTest, EasyHasNoFourthKeyAndDebugModeShowsTheSequence) {
    fw::AppConfig::S().appMode = fw::APP_MODE::DebugMode;
    ASSERT_NE(Open(GameDifficulty::Easy, {}, {2}), nullptr);
    ASSERT_TRUE(WaitForTaps());
    EXPECT_EQ(Text(panel->Test), "2 ,");
    const std::int64_t quiet = Plays();
    Key('4', true);
    m_Runtime.Step(1.0f / 60);
    Key('4', false);
    m_Runtime.Step(1.0f / 60);
    m_Runtime.Step(1.0f / 60);
    EXPECT_EQ(Plays(), quiet) << "no fourth tile on Easy";
    // A key without a tile is dropped rather than judged as a wrong tap, which would have finished
    // the game.
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    Key('3', true);
    m_Runtime.Step(1.0f / 60);
    Key('3', false);
    m_Runtime.Step(1.0f / 60);
    EXPECT_EQ(board->Score(), 1) << "key 3 is the third tile, index 2";
    // The mode lives in a shared object, and another test here expects ReleaseMode to show no
    // sequence, so it is put back.
    fw::AppConfig::S().appMode = fw::APP_MODE::ReleaseMode;
}

TEST_F(SoundMemoryPanelTest, ADamagedRecordReadsAsZeroAndTheGameStarts) {
    m_Store.SetString("sound_memory_all_time_max_score_with_1", "not a cipher text");
    // Clearing the captured log first makes the count below cover the opening alone: the
    // unreadable record is reported once, though the page goes on.
    m_Capture.Clear();
    ASSERT_NE(Open(GameDifficulty::Easy), nullptr);
    EXPECT_EQ(Text(panel->AllTimeScore), "0");
    EXPECT_EQ(Errors("sound_memory_all_time_max_score_with_1").size(), 1u);
    ASSERT_TRUE(WaitForTaps());
    PlayRound();
    EXPECT_EQ(SaveData::GetSoundMemoryMaxScoreInAllTime(GameDifficulty::Easy), 1) << "the damaged best is replaced";
}

TEST_F(SoundMemoryPanelTest, LeavingAtAnyMomentEndsItsStepsQuietly) {
    // Each case opens the page anew, lets `until` bring it to one moment, and leaves from there.
    // `scored` tells whether a round was completed by then, which decides the stored score.
    struct Case {
        const char* name;
        std::function<void()> until;
        bool scored;
    };
    const Case cases[] = {
        {"before the first game", [] {}, false},
        {"mid-playback", [this] { StepUntil([this] { return panel->gameState == GameState::Gaming; }); }, false},
        {"in the pause before the next round", [this] {
             ASSERT_TRUE(WaitForTaps());
             PlayRound();
         }, true},
        {"in the failure sequence", [this] {
             ASSERT_TRUE(WaitForTaps());
             Tap((board->Sequence()[0][0] + 1) % 3);
         }, false},
        {"waiting after the offer was declined", [this] {
             ASSERT_TRUE(WaitForTaps());
             Tap((board->Sequence()[0][0] + 1) % 3);
             StepUntil([this] { return Failed(); });
             Bus().Send(hub::GameEvent::GameFailed);
             m_Runtime.Run(0.2);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(GameDifficulty::Easy), nullptr);
        c.until();
        // Game start and Lost may rightly have been logged on the way to the moment. Only lines
        // after leaving matter.
        m_Lines.clear();
        panel->Back->Press();
        EXPECT_TRUE(Logged("Event:Sound_Gamepage_Click_Return"));
        ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<SoundMemoryPanel>() == nullptr; }));
        // 3 s outlasts the waits these cases interrupt: 1 s to the first game or the next round,
        // 0.4 s to the offer and 0.5 s to the score page. A step that was still alive would show
        // in the log or the stored score by now.
        Advance(3);
        EXPECT_FALSE(Logged("Event:Sound_Gamepage_Game_Start difficulty=easy"));
        EXPECT_FALSE(Logged("Finished:SoundMemory Lost Easy"));
        EXPECT_FALSE(Logged("Finished:SoundMemory Win Easy"));
        EXPECT_EQ(SaveData::GetSoundMemoryScore(), c.scored ? 1 : 0) << "the last score stored so far stays";
        EXPECT_EQ(Errors("SoundMemory"), std::vector<std::string>{});
        Mgr().ClosePanel<hub::GameInfoPanel>();
        Advance(0.2f);
        SaveData::UpdateSoundMemoryScore(0);
        m_Store.DeleteAll();
    }
}

}  // namespace
}  // namespace games::soundmemory::test
