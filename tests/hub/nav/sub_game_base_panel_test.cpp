// The game panel base: open and close bookkeeping, rewards, game over and the way back.
#include "hub/base/sub_game_base_panel.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/async/waits.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "hub/home/home_panel.h"
#include "hub/info/game_info_panel.h"
#include "tests/hub/nav/test_game_panels.h"

namespace hub_test {
namespace {

using hub::GameDifficulty;
using hub::GameEvent;
using hub::GameModel;
using hub::GameState;
using hub::GameType;

// A routine of a game, bound to its panel (its first parameter), holding no token.
engine::Task<> SetLater(ChessPanel& /*panel*/, bool& flag) {
    // flag is a reference held across the wait, so the caller's variable must outlive the delay or
    // the task must end first.
    co_await engine::Delay(1);
    flag = true;
}

class SubGameBasePanelTest : public HubFixture {
protected:
    SubGameBasePanelTest() { AddTestGamePanels(m_Dir.Path()); }
    ChessPanel* OpenChess(GameDifficulty d = GameDifficulty::Medium) {
        return OpenAndShow<ChessPanel>({std::any(Entry(17, "Chess")), std::any(d), std::any(GameModel::Bot)});
    }
    static void SendReward(GameType t) { fw::TSingleton<fw::EnumEventSystem>::S().Send(GameEvent::RewardEarned, t); }
};

TEST_F(SubGameBasePanelTest, OpenReadsArgumentsRegistersOnceAndCloseUndoesIt) {
    ChessPanel* panel = OpenChess();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->initEvents, 1);
    ASSERT_TRUE(panel->gameConfig.has_value());
    EXPECT_EQ(panel->gameConfig->id, 17);
    EXPECT_EQ(panel->difficulty, GameDifficulty::Medium);
    EXPECT_EQ(panel->gameModel, GameModel::Bot);
    EXPECT_TRUE(Logged("AddPlayGames:Chess"));

    // One listener: one reward per event, only while Gaming and for its own type.
    panel->ShowRewardAd(3);
    // The panel keeps the 3 from ShowRewardAd. Events that arrive before Gaming, in Pause or in
    // Finished are ignored without using it up, so the later matching event still pays 3.
    SendReward(GameType::Chess);
    EXPECT_TRUE(panel->rewards.empty());
    for (GameState s : {GameState::Pause, GameState::Finished}) {
        panel->gameState = s;
        SendReward(GameType::Chess);
    }
    panel->gameState = GameState::Gaming;
    SendReward(GameType::WaterSort);
    EXPECT_TRUE(panel->rewards.empty());
    SendReward(GameType::Chess);
    EXPECT_EQ(panel->rewards, std::vector<int>{3});

    // Sources: one cancelled early stays as it is; closing cancels the rest and empties the list.
    auto early = panel->GetCancellationTokenSource();
    auto open1 = panel->GetCancellationTokenSource();
    auto open2 = panel->GetCancellationTokenSource();
    early->Cancel();
    // A null source is accepted and changes nothing. The count stays 3 because the source
    // cancelled early remains listed.
    panel->CancelTask(nullptr);
    EXPECT_EQ(panel->OpenSourceCount(), 3u);

    // 90 frames of play, which the closing panel reports through SendGameTimes as 150 hundredths.
    Advance(1.5f);
    // Ref turns false once its object is destroyed, so the check after closing reads the panel
    // only if it still exists.
    engine::Ref<ChessPanel> alive(panel);
    Mgr().ClosePanel<ChessPanel>();
    EXPECT_TRUE(open1->IsCancellationRequested());
    EXPECT_TRUE(open2->IsCancellationRequested());
    EXPECT_EQ(CountOf("GameTimes:Chess 150"), 1u);
    // No listener is left behind.
    SendReward(GameType::Chess);
    if (alive) {
        EXPECT_EQ(alive->rewards.size(), 1u);
    }
}

TEST_F(SubGameBasePanelTest, RewardCallbackSendsTheEventEvenAfterThePanelIsGone) {
    ChessPanel* panel = OpenChess();
    panel->gameState = GameState::Gaming;
    EXPECT_TRUE(panel->ShowRewardAd(2));
    // Calling the stored callback with true sends the event at once and the waiting amount is
    // paid; with false no reward is added.
    m_Links->pendingReward(true);
    EXPECT_EQ(panel->rewards, std::vector<int>{2});
    m_Links->pendingReward(false);
    EXPECT_EQ(panel->rewards.size(), 1u);

    m_Links->rewardReady = false;
    EXPECT_FALSE(panel->ShowRewardAd(1));
    m_Links->rewardReady = true;
    EXPECT_TRUE(panel->ShowRewardAd(1));
    // The callback stays in the links after its panel has closed, so it must not depend on the
    // panel still being there.
    Mgr().ClosePanel<ChessPanel>();
    m_Links->pendingReward(true);  // nobody listens any more; nothing breaks
}

TEST_F(SubGameBasePanelTest, GameOverFormsShowTheResultAndOnlyTheWinFlagSetsTheState) {
    ChessPanel* panel = OpenChess(GameDifficulty::Hard);
    panel->gameState = GameState::Gaming;
    // GameOver is overloaded: the GameResult form reports the draw and leaves gameState alone,
    // while the bool form called with true also moves it to Finished.
    panel->GameOver(hub::GameResult::Draw);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    panel->GameOver(true);
    EXPECT_EQ(panel->gameState, GameState::Finished);
    panel->GameOver(false);
    // Three calls with two lines each make the last six; lines from opening the panel come earlier
    // and are left out.
    const std::vector<std::string> tail(m_Lines.end() - 6, m_Lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Finished:Chess Draw Hard", "Event:User_Game_Finish", "Finished:Chess Win Hard",
                                              "Event:User_Game_Finish", "Finished:Chess Lost Hard", "Event:User_Game_Finish"}));
}

TEST_F(SubGameBasePanelTest, ToHomeOpensTheInfoPageDropsEventsAtOnceAndClosesATenthLater) {
    ChessPanel* panel = OpenChess(GameDifficulty::Hard);
    auto source = panel->GetCancellationTokenSource();
    // Emptied so that the next comparison covers ToHome alone, including its order: effect
    // removed, then the ad, then the transition.
    m_Lines.clear();
    panel->ToHome(true);
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"RemoveEffect", "Interstitial", "Transition:auto"}));
    EXPECT_EQ(panel->removeEvents, 1);
    EXPECT_TRUE(source->IsCancellationRequested());
    // Forced to Gaming so that the state cannot be what holds the reward back once the listener
    // has been removed.
    panel->gameState = GameState::Gaming;
    SendReward(GameType::Chess);
    EXPECT_TRUE(panel->rewards.empty());

    // 3 frames, half of the tenth of a second: the listener is gone and the source cancelled while
    // the panel itself is still open.
    Advance(0.05f);
    EXPECT_NE(Mgr().FindPanel<ChessPanel>(), nullptr);
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<ChessPanel>() == nullptr; }));
    hub::GameInfoPanel* info = Mgr().FindPanel<hub::GameInfoPanel>();
    ASSERT_TRUE(PumpUntil([&] { return (info = Mgr().FindPanel<hub::GameInfoPanel>()) && info->hasOpen(); }));
    EXPECT_EQ(info->GetGameDifficulty(), GameDifficulty::Hard);
    EXPECT_EQ(CountOf("Interstitial"), 1u);
}

TEST_F(SubGameBasePanelTest, ATemplatePoolHandsOutCopiesAndItsTemplateGoesWithThePanel) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // AddTemplatePool reads it.
    std::ofstream(m_Dir / "Resources" / "UI" / "TestTile.tpl.json")
        << R"({"name": "TestTile", "transform": {"$type": "RectTransform", "sizeDelta": [100, 100]}})";
    ChessPanel* panel = OpenChess();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->AddTemplatePool("TestTiles", "TestTile", 100, 2));
    fw::SceneObjectPoolMgr& pools = *fw::SceneObjectPoolMgr::S();
    ASSERT_TRUE(pools.HasPool("TestTiles"));
    engine::SceneObject* copy = pools.Allocate("TestTiles");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<engine::RectTransform&>(copy->GetTransform()).SizeDelta(), (engine::Vector2{100, 100}));
    pools.Recycle("TestTiles", copy);
    engine::SceneObject* holder = panel->Owner().Find("PoolTemplates");
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->ActiveSelf()) << "the template stays dormant";

    EXPECT_FALSE(panel->AddTemplatePool("Missing", "NoSuchTile", 100, 0));
    EXPECT_FALSE(pools.HasPool("Missing"));
    // Watches the holder without going through the panel: it turns false once closing the panel
    // has destroyed the holder.
    const engine::Ref<engine::SceneObject> kept(holder);
    pools.RemovePool("TestTiles", false);
    Mgr().ClosePanel<ChessPanel>();
    ASSERT_TRUE(PumpUntil([&] { return !kept; }));
}

TEST_F(SubGameBasePanelTest, InterstitialFollowsTheGamesOwnCheck) {
    ChessPanel* panel = OpenChess();
    // Set before ToHome, which respects it: the same ToHome(true) call does log an interstitial in
    // the test that leaves this flag alone.
    panel->interstitialAllowed = false;
    panel->ToHome(true);
    EXPECT_FALSE(Logged("Interstitial"));
}

TEST_F(SubGameBasePanelTest, TasksOfTheGameEndWithItsPanel) {
    ChessPanel* panel = OpenChess();
    bool ran = false;
    SetLater(*panel, ran).Forget();
    Mgr().ClosePanel<ChessPanel>();
    // Past the routine's one-second delay, so a task that outlived the panel would have set ran by
    // now.
    Advance(1.2f);
    EXPECT_FALSE(ran);
}

TEST_F(SubGameBasePanelTest, ArgumentsOfTheWrongShapeOpenWithoutThemAndSayWhy) {
    // One int in place of the three arguments: the panel still opens, with no entry and difficulty
    // None, and the log carries the reason.
    ChessPanel* panel = OpenAndShow<ChessPanel>({std::any(42)});
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameConfig.has_value());
    EXPECT_EQ(panel->difficulty, GameDifficulty::None);
    EXPECT_TRUE(m_Capture.Contains("opened with 1 arguments, not 3"));
    panel->ToHome(false);  // no entry: home instead of an info page
    EXPECT_TRUE(PumpUntil([this] { return Mgr().FindPanel<hub::HomePanel>() != nullptr; }));
}

}  // namespace
}  // namespace hub_test
