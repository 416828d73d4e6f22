// The water-sort panel from its shipped template: undos and their advertisement, undo refused in
// the middle of a pour, the extra tube once per level, restart, the level flow through the banner
// with its interstitial gate, the last level, levels the table lacks and a damaged store.
#include "tests/games/levels/watersort/water_sort_world.h"

#include "hub/game_event.h"
#include "hub/info/game_info_panel.h"
#include "hub/save_data.h"

namespace games::watersort::test {
namespace {

using hub::GameDifficulty;
using hub::GameState;
using hub::SaveData;

fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }
// A null component counts as not shown, and ActiveInHierarchy makes a hidden parent hide its
// children too, so an EXPECT_FALSE does not tell these cases apart.
bool Shown(const engine::Component* c) { return c && c->Owner().ActiveInHierarchy(); }

// One pour from tube 0 onto tube 1 solves it.
constexpr const char* kOnePour = "0001" "0111";

class WaterSortPanelTest : public WaterSortWorld {
protected:
    // Sends the event that moves the panel on to the next level, then runs 0.1 s so that the
    // checks after it see the new level.
    void NextPuzzle() {
        Bus().Send(hub::GameEvent::ToNextPuzzle);
        Advance(0.1f);
    }
};

TEST_F(WaterSortPanelTest, OpeningShowsTheStoredLevelAndItsCounters) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_EQ(panel->Title->GetText(), "Level 1");
    EXPECT_EQ(panel->Difficulty->GetText(), "Easy");
    EXPECT_EQ(panel->UndoCountText->GetText(), "5");
    // The undo number and the advertisement image take turns: the number shows while undos are
    // left, the image once the counter is at 0.
    EXPECT_TRUE(Shown(panel->Count.Get()));
    EXPECT_FALSE(Shown(panel->UndoAds_Image.Get()));
    EXPECT_TRUE(Shown(panel->TubeAds.Get()));
    EXPECT_TRUE(panel->Tube->Interactable());
    EXPECT_TRUE(Logged("Event:WaterSort_Gamepage_Level_Start level=1 difficulty=easy"));
    // Level 1 of the shipped table: five tubes in one row.
    EXPECT_EQ(board->TubesInRow(0), 5);
    // Comparing with an empty vector, rather than checking the size, makes a failure print the
    // error lines themselves.
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(WaterSortPanelTest, FiveUndosThenAnAdvertisementWhosePayoutGivesFiveMore) {
    // The literals join into one level text of 16 characters, four per tube with the top slot
    // first. Pouring tube 0 into tube 1 gives 0000 0011 0022 0000, which is not solved, so the
    // level stays open for the undos.
    UseLevels({"0011" "0000" "0022" "0000"});
    ASSERT_NE(Open(), nullptr);
    m_Lines.clear();
    panel->Undo->Press();
    EXPECT_FALSE(Logged("Event:WaterSort_Gamepage_Click_Undo")) << "nothing to undo yet";
    // Each round moves two units over and takes them back, so every round starts from the same
    // board while the counter runs 4, 3, 2, 1, 0. That the first round ends at 4 also shows that
    // the press with nothing to undo cost nothing.
    for (int i = 1; i <= 5; ++i) {
        Pour(0, 1);
        panel->Undo->Press();
        EXPECT_EQ(panel->UndoCount(), 5 - i);
        EXPECT_EQ(Ids(Tube(0).Contents()), (std::vector<int>{0, 0, 1, 1}));
    }
    EXPECT_FALSE(Shown(panel->Count.Get()));
    EXPECT_TRUE(Shown(panel->UndoAds_Image.Get()));
    // This sixth pour stays in the undo list through both advertisement presses, which gives the
    // last press of the test something to revert.
    Pour(0, 1);
    m_Links->rewardReady = false;
    panel->Undo->Press();
    EXPECT_TRUE(Logged("Toast:No reward is available right now. Please try again later. 2.5"));
    m_Links->rewardReady = true;
    panel->Undo->Press();
    ASSERT_TRUE(m_Links->pendingReward);
    EXPECT_EQ(Ids(Tube(1).Contents()), (std::vector<int>{0, 0, 1, 1})) << "the advertisement undoes nothing by itself";
    // The test plays the advertisement's end by calling the held callback with true. The payout
    // only refills the counter from 0 to 5; the pour is reverted by the next press, which costs
    // one and leaves 4.
    m_Links->pendingReward(true);
    EXPECT_TRUE(Logged("Event:WaterSort_Gamepage_Click_Undo_Reward"));
    EXPECT_EQ(panel->UndoCount(), 5);
    EXPECT_EQ(panel->UndoCountText->GetText(), "5");
    panel->Undo->Press();
    EXPECT_EQ(panel->UndoCount(), 4);
    EXPECT_EQ(Ids(Tube(1).Contents()), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(WaterSortPanelTest, UndoWaitsUntilEveryPourHasEnded) {
    UseLevels({"0011" "0000" "0022" "0000"});
    ASSERT_NE(Open(), nullptr);
    // A finished pour comes first so that the undo list is not empty. The refusal below can then
    // only come from the pour still running.
    Pour(0, 1);
    Tap(2);
    Advance(0.2f);
    Tap(3);
    Advance(0.5f);  // tube 2 pours into tube 3
    m_Lines.clear();
    panel->Undo->Press();
    EXPECT_FALSE(Logged("Event:WaterSort_Gamepage_Click_Undo"));
    EXPECT_EQ(panel->UndoCount(), 5);
    // With the 0.5 s above this makes 1.7 s since the second tap, more than the 1.6 s that Pour()
    // allows for a pour to play out.
    Advance(1.2f);
    // Undo takes the newest entry first: tube 2 gets its two units back, while the earlier pour
    // from tube 0 stays in tube 1.
    panel->Undo->Press();
    EXPECT_EQ(panel->UndoCount(), 4);
    EXPECT_EQ(Ids(Tube(2).Contents()), (std::vector<int>{0, 0, 2, 2}));
    EXPECT_EQ(Ids(Tube(3).Contents()), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Ids(Tube(1).Contents()), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(WaterSortPanelTest, TheExtraTubeComesOncePerLevelAndRestartTakesItAway) {
    ASSERT_NE(Open(), nullptr);
    panel->Tube->Press();
    EXPECT_TRUE(Logged("Event:WaterSort_Gamepage_Click_Tube"));
    ASSERT_TRUE(m_Links->pendingReward);
    m_Links->pendingReward(true);
    EXPECT_TRUE(Logged("Event:WaterSort_Gamepage_Click_Tube_Reward"));
    EXPECT_EQ(board->Handles().size(), 6u);
    // The sixth tube breaks up the single row of five, and the second row now holds three.
    EXPECT_EQ(board->TubesInRow(1), 3);
    EXPECT_FALSE(panel->Tube->Interactable());
    EXPECT_FALSE(Shown(panel->TubeAds.Get()));
    EXPECT_EQ(panel->TubeText->GetColor(), panel->greyColor);
    // A second payout adds nothing, nor does the greyed button.
    m_Links->pendingReward(true);
    panel->Tube->Press();
    EXPECT_EQ(board->Handles().size(), 6u);

    m_Lines.clear();
    panel->Reset->Press();
    EXPECT_TRUE(Logged("Event:WaterSort_Gamepage_Click_Restart"));
    EXPECT_EQ(board->Handles().size(), 5u);
    EXPECT_TRUE(panel->Tube->Interactable());
    EXPECT_EQ(panel->TubeText->GetColor(), panel->normalColor);
    // GetRetreat() is true when the undo list is empty.
    EXPECT_TRUE(WaterSortDataManager::GetRetreat());
}

TEST_F(WaterSortPanelTest, SolvedLevelsStoreTheNextAndTheBannerLeadsOnWithTheInterstitialFromLevelFour) {
    // Each level goes from 0001 0111 to 0000 1111 in one pour. Three are solved below; the fourth
    // is there so that the step after level 3 has a level to open.
    UseLevels({kOnePour, kOnePour, kOnePour, kOnePour});
    ASSERT_NE(Open(GameDifficulty::Easy, 4), nullptr);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        // The win line reads the same on every pass, so without clearing, a line from an earlier
        // level would satisfy the checks of a later one.
        m_Lines.clear();
        Pour(0, 1);
        EXPECT_TRUE(Logged("Event:WaterSort_Gamepage_Level_Finish level=" + std::to_string(level) + " difficulty=easy"));
        EXPECT_TRUE(Logged("Finished:WaterSort Win Easy"));
        // The next level is stored as soon as the pour solves this one, before the event that
        // leads on is sent.
        EXPECT_EQ(SaveData::GetWaterSortGameLevel(GameDifficulty::Easy), level + 1);
        EXPECT_EQ(panel->gameState, GameState::Finished);
        panel->Reset->Press();
        EXPECT_FALSE(Logged("Event:WaterSort_Gamepage_Click_Restart")) << "no restart once solved";
        NextPuzzle();
        EXPECT_EQ(panel->Title->GetText(), "Level " + std::to_string(level + 1));
        EXPECT_EQ(panel->gameState, GameState::Gaming);
        // Here `level` is the one just solved and the panel already shows the next, so 3 stands
        // for the step into level 4. The steps into levels 2 and 3 must log no interstitial.
        EXPECT_EQ(Logged("Interstitial"), level == 3) << "asked for from level 4 on";
    }
}

TEST_F(WaterSortPanelTest, TheLastLevelLeadsToTheAllPassedCardAndItsBackToTheInfoPage) {
    UseLevels({kOnePour, kOnePour});
    SaveData::SaveWaterSortGameLevel(GameDifficulty::Easy, 2);
    ASSERT_NE(Open(GameDifficulty::Easy, 2), nullptr);
    EXPECT_EQ(panel->Title->GetText(), "Level 2");
    Pour(0, 1);
    // The stored number goes one past the end of the table: 3 with only two levels.
    EXPECT_EQ(SaveData::GetWaterSortGameLevel(GameDifficulty::Easy), 3);
    EXPECT_TRUE(Logged("Finished:WaterSort Win Easy"));
    m_Lines.clear();
    Bus().Send(hub::GameEvent::PassedPuzzle);
    EXPECT_TRUE(Logged("Event:WaterSort_Level_Finished_Page_Click_Back difficulty=easy"));
    // The change of page takes some frames, so the test pumps until the game panel has gone and
    // the info page is there.
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<WaterSortPanel>() == nullptr && Mgr().FindPanel<hub::GameInfoPanel>(); }));
}

TEST_F(WaterSortPanelTest, ALevelTheTableLacksLeavesWithOneErrorAndTheToast) {
    UseLevels({kOnePour});
    // The stored level is 2 but the table holds only id 1, so the lookup fails although the entry
    // that Open() passes by default names three levels.
    SaveData::SaveWaterSortGameLevel(GameDifficulty::Easy, 2);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Logged("Toast:More games coming soon 2.5"));
    EXPECT_FALSE(Logged("Event:WaterSort_Gamepage_Level_Start level=2 difficulty=easy"));
    // Open() still returned a panel, because it closes itself only in later frames.
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<WaterSortPanel>() == nullptr; }));
    EXPECT_EQ(Errors().size(), 2u) << "the table's and the panel's line";
    EXPECT_EQ(SaveData::GetWaterSortGameLevel(GameDifficulty::Easy), 2) << "nothing stored";
}

TEST_F(WaterSortPanelTest, ADamagedStoredLevelReadsAsLevelOne) {
    // Written straight into the store, past SaveData, and before Open(), because the panel takes
    // its level from there as it opens.
    m_Store.SetString("water_sort_dots_with_1", "not a cipher text");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(panel->CurrentLevel(), 1);
    EXPECT_EQ(panel->Title->GetText(), "Level 1");
    EXPECT_FALSE(Errors().empty()) << "the damaged value is reported";
}

}  // namespace
}  // namespace games::watersort::test
