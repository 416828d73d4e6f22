// The knife duel's page: the start events, PlayAgain with its countdown and the 2 s before throws,
// the exit control held in the middle of a game, closing during the countdown and the exchange,
// and nothing stored.
#include <filesystem>

#include "engine/ui/image.h"
#include "hub/game_event.h"
#include "tests/games/arcade/knife/knife_world.h"

namespace games::knife::test {
namespace {

using hub::GameDifficulty;
using hub::GameModel;
using hub::GameState;

// The bus is a singleton, so events sent here reach the open page without the test holding a link
// to it.
fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

class KnifeThrowerPanelTest : public KnifeWorld {
protected:
    bool CountdownShown() const { return Shown(&panel->Countdown_KnifeCountdown->Owner()); }
};

TEST_F(KnifeThrowerPanelTest, EachGameLogsItsStartByModel) {
    ASSERT_NE(Open(GameModel::Bot, GameDifficulty::Medium), nullptr);
    EXPECT_TRUE(Logged("Event:KnifeThrower_Gamepage_Computer_Start difficulty=medium"));
    EXPECT_FLOAT_EQ(board->BotBaseAccuracy(), 0.85f);
    m_Lines.clear();
    // The model is changed on the open page and CreateGame reads it anew, so no second Open is
    // needed.
    panel->gameModel = GameModel::Friend;
    panel->CreateGame();
    EXPECT_TRUE(Logged("Event:KnifeThrower_Gamepage_Friend_Start"));
}

TEST_F(KnifeThrowerPanelTest, PlayAgainShowsNothingToNothingAndTheCountdownAndTakesThrowsTwoSecondsLater) {
    ASSERT_NE(Open(GameModel::Bot), nullptr);
    StartStill();
    ThrowAndLand(true);
    ASSERT_EQ(panel->RedScore->GetText(), "1");
    // Ends the game directly instead of playing to 20; PlayAgain then starts from a Finished page
    // with a score to clear.
    panel->GameOver(true);
    ASSERT_EQ(panel->gameState, GameState::Finished);
    m_Lines.clear();

    Bus().Send(hub::GameEvent::PlayAgain);
    EXPECT_TRUE(Logged("Interstitial"));
    EXPECT_EQ(panel->RedScore->GetText(), "0");
    EXPECT_EQ(panel->BlueScore->GetText(), "0");
    EXPECT_EQ(board->Duel().RedScore(), 0);
    ASSERT_NE(board->Stump(), nullptr);
    EXPECT_EQ(board->Stump()->Knifes().size(), 0u) << "a fresh stump";
    EXPECT_NE(board->WaitingKnife(true), nullptr);
    EXPECT_NE(board->WaitingKnife(false), nullptr);
    EXPECT_TRUE(CountdownShown());
    Advance(0.3f);
    const engine::Image* digit = panel->Countdown_KnifeCountdown->count.Get();
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->GetSprite(), panel->Countdown_KnifeCountdown->num3);
    Advance(0.5f);
    EXPECT_EQ(digit->GetSprite(), panel->Countdown_KnifeCountdown->num2);
    // Touched at 0.8 s. An accepted throw would have landed by 0.9 s, so the count read at 1.0 s
    // would be 6.
    board->DoPlayTouchRedKnife();
    Advance(0.2f);
    EXPECT_EQ(board->Duel().Count(true), 7) << "no throws during the countdown";
    // 1.85 s lies between the end of the countdown at 1.75 s and the first allowed throw at 2 s,
    // so the digits are gone while throws are still refused.
    Advance(0.85f);  // 1.85 s
    EXPECT_FALSE(CountdownShown()) << "the countdown takes 1.75 s";
    EXPECT_NE(panel->gameState, GameState::Gaming);
    Advance(0.2f);  // 2.05 s
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    board->DoPlayTouchRedKnife();
    Advance(0.15f);
    EXPECT_EQ(board->Duel().Count(true), 6);
}

TEST_F(KnifeThrowerPanelTest, HoldingTheExitLeavesInTheMiddleOfAGameWithoutAResult) {
    ASSERT_NE(Open(GameModel::Bot), nullptr);
    StartStill();
    ThrowAndLand(true);
    engine::PointerEventData press;
    // The press is not released, so the hold completes: the click is logged by 0.5 s and the page
    // is gone by 0.8 s. The panel and board pointers must not be used after that.
    panel->Exit_CircelExit->OnPointerDown(press);
    Advance(0.5f);
    EXPECT_TRUE(Logged("Event:KnifeThrower_Gamepage_Click_Return"));
    Advance(0.3f);
    EXPECT_EQ(Mgr().FindPanel<KnifeThrowerPanel>(), nullptr) << "closed";
    // rfind with position 0 matches only at the start of the line, so this is a prefix test.
    for (const std::string& line : m_Lines) EXPECT_EQ(line.rfind("Finished:", 0), std::string::npos) << line;
    Advance(2);
}

TEST_F(KnifeThrowerPanelTest, ClosingDuringTheCountdownOrTheExchangeEndsEveryStepCleanly) {
    for (const bool duringExchange : {false, true}) {
        SCOPED_TRACE(duringExchange ? "exchange" : "countdown");
        ASSERT_NE(Open(GameModel::Friend), nullptr);
        // Inside the 1.75 s countdown; the first pass closes the page right here.
        Advance(0.6f);
        if (duringExchange) {
            StartStill();
            // Seven pairs use up both sides' knives, so the last landing starts the exchange and
            // parks the next stump.
            for (int i = 0; i < 7; ++i) {
                ThrowAndLand(true);
                ThrowAndLand(false);
                board->Stump()->Turn(25);
            }
            ASSERT_NE(board->ParkedStump(), nullptr);
            board->DoPlayTouchRedKnife();  // refused: no knives left
            Advance(0.3f);
        }
        Bus().Send(hub::GameEvent::ToHome);
        // Outlasts the countdown, the 2 s start delay and the whole exchange, so a step left
        // behind by the closed page would come due within this time.
        Advance(3);
        EXPECT_EQ(Mgr().FindPanel<KnifeThrowerPanel>(), nullptr);
    }
}

TEST_F(KnifeThrowerPanelTest, NothingIsStoredByAGameLeftMidway) {
    // Saving first gives the file a baseline, so the comparison shows only what the game changed.
    ASSERT_TRUE(m_Store.Save());
    const std::string before = hub_test::ReadText(m_Store.File());
    ASSERT_NE(Open(GameModel::Bot, GameDifficulty::Hard), nullptr);
    StartStill();
    ThrowAndLand(true);
    Advance(2);
    // Calls the exit handler directly, without the hold that the exit control asks for.
    panel->OnExitClick();
    Advance(0.5f);
    // Saved again before comparing, so that a change kept only in memory would reach the file and
    // be noticed.
    ASSERT_TRUE(m_Store.Save());
    EXPECT_EQ(hub_test::ReadText(m_Store.File()), before);
}

}  // namespace
}  // namespace games::knife::test
