// Navigation: the game-panel table, opening a game behind its transition, going home.
#include "hub/nav/game_helper.h"

#include <gtest/gtest.h>

#include "hub/home/home_panel.h"
#include "hub/info/game_info_panel.h"
#include "tests/hub/nav/test_game_panels.h"

namespace hub_test {
namespace {

using hub::GameDifficulty;
using hub::GameHelper;
using hub::GameModel;
using hub::GameType;

TEST(GameHelperTableTest, EveryGameTypeNamesItsPanelAndRegistrationMustMatch) {
    EXPECT_EQ(GameHelper::GamePanelName(GameType::Chess), "ChessPanel");
    EXPECT_EQ(GameHelper::GamePanelName(GameType::DotsAndBoxs), "DotsAndBoxsPanel");
    EXPECT_EQ(GameHelper::GamePanelName(GameType::Checkers), "CheckersPanel");
    // The last value is not a named game type. Types without a panel name are not coming soon even
    // with nothing registered for them: that state needs a name in the table and no registration.
    for (GameType t : {GameType::None, GameType::HammerHit, GameType::FruitDuel, static_cast<GameType>(77)}) {
        EXPECT_EQ(GameHelper::GamePanelName(t), "") << static_cast<int>(t);
        EXPECT_FALSE(GameHelper::IsComingSoon(t));
    }
    int named = 0;
    // Each non-empty name adds one, so 29 means the values 1 to 29 have no gap. FruitDuel and
    // HammerHit, which have no name, therefore lie outside that range.
    for (int v = 1; v <= 29; ++v) named += !GameHelper::GamePanelName(static_cast<GameType>(v)).empty();
    EXPECT_EQ(named, 29);

    // Registrations are shared by the whole process and this test has no fixture to reset them, so
    // it clears them before and after.
    GameHelper::ClearGamePanels();
    EXPECT_TRUE(GameHelper::IsComingSoon(GameType::Chess));
    engine::LogCapture capture;
    GameHelper::RegisterGamePanel<ChessPanel>(GameType::WaterSort);  // the wrong type
    EXPECT_TRUE(capture.Contains("is not the panel of WaterSort"));
    EXPECT_FALSE(GameHelper::IsGamePanelRegistered(GameType::WaterSort));
    GameHelper::RegisterGamePanel<ChessPanel>(GameType::Chess);
    EXPECT_FALSE(GameHelper::IsComingSoon(GameType::Chess));
    GameHelper::ClearGamePanels();
}

class GameHelperTest : public HubFixture {
protected:
    // The base constructor has already cleared the panel table and created the folder, so what is
    // added here survives into the test.
    GameHelperTest() { AddTestGamePanels(m_Dir.Path()); }
};

TEST_F(GameHelperTest, GameOpensTwoTenthsAfterItsTransitionWithTheThreeArguments) {
    const hub::GameConfig chess = Entry(17, "Chess");
    GameHelper::StartGame(chess, GameDifficulty::Hard, GameModel::Bot);
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"Transition:auto"}));
    // 9 frames, then 6: 0.15 s is before the 0.2 s opening and 0.25 s is past it. Loading then
    // takes as long as it needs.
    Advance(0.15f);
    EXPECT_EQ(Mgr().FindPanel<ChessPanel>(), nullptr);
    Advance(0.1f);
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<ChessPanel>() && Mgr().FindPanel<ChessPanel>()->hasOpen(); }));
    ChessPanel* panel = Mgr().FindPanel<ChessPanel>();
    ASSERT_EQ(panel->openArgs.size(), 3u);
    EXPECT_EQ(std::any_cast<hub::GameConfig>(panel->openArgs[0]).id, 17);
    EXPECT_EQ(panel->difficulty, GameDifficulty::Hard);
    EXPECT_EQ(panel->gameModel, GameModel::Bot);

    // Opened already: the panel stays as it is.
    GameHelper::StartGame(chess, GameDifficulty::Easy, GameModel::Friend);
    Advance(0.3f);
    EXPECT_EQ(Mgr().FindPanel<ChessPanel>(), panel);
    EXPECT_EQ(panel->difficulty, GameDifficulty::Hard);
}

TEST_F(GameHelperTest, TypesWithoutAPanelShowTheTransitionAndOpenNothing) {
    for (const char* type : {"FruitDuel", "HammerHit", "NotAGame"}) {
        m_Lines.clear();
        GameHelper::StartGame(Entry(31, type), GameDifficulty::Easy, GameModel::None);
        Advance(0.3f);
        EXPECT_EQ(m_Lines, (std::vector<std::string>{"Transition:auto"})) << type;
    }
    EXPECT_TRUE(Mgr().activePanelInfoList().empty());
    // A type without a panel is an expected case and leaves no such complaint in the log.
    EXPECT_FALSE(m_Capture.Contains("no panel registered"));
}

TEST_F(GameHelperTest, ToHomeShowsTheGameTransitionOnlyWhenAsked) {
    GameHelper::ToHome(GameType::Chess, false);
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<hub::HomePanel>() != nullptr; }));
    EXPECT_TRUE(m_Lines.empty());
    // Home is closed so that the second call starts without it; that call's transition is recorded
    // before another frame has run.
    Mgr().ClosePanel<hub::HomePanel>();
    GameHelper::ToHome(GameType::Chess, true);
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"Transition:auto"}));
}

TEST_F(GameHelperTest, DelayedCloseRunsOnAHubObjectAfterATenthInScaledTime) {
    OpenAndShow<hub::HomePanel>();
    GameHelper::DelayClosePanel<hub::HomePanel>();
    // At scale 0 the 30 frames add nothing to scaled time, so the pending close stays put. The
    // scale goes back to 1 before the final wait, where 0.12 s rounds to 7 frames, about 0.117 s,
    // just past the tenth.
    engine::Time::SetTimeScale(0);
    Advance(0.5f);
    EXPECT_NE(Mgr().FindPanel<hub::HomePanel>(), nullptr);
    engine::Time::SetTimeScale(1);
    Advance(0.12f);
    EXPECT_EQ(Mgr().FindPanel<hub::HomePanel>(), nullptr);
}

}  // namespace
}  // namespace hub_test
