// The five-dice page from its shipped template on the virtual clock: when rows lock, the roll
// button, holding dice, the board turning between friends, the computer's turn (its dice, its row,
// its celebration and the explanation during it), a whole game to its result, and the panel's
// exit, dialogs, start events and explanation texts.
#include "tests/games/versus/fivedice/yazy_world.h"

#include "framework/runtime/i18n_mgr.h"
#include "hub/game_event.h"

namespace games::fivedice::test {
namespace {

using hub::GameDifficulty;
using hub::GameModel;

// Returns the shared event system. The tests answer the page's dialogs by sending Quit, CancelQuit
// or PlayAgain here instead of pressing dialog buttons.
fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

// Five faces for one plain roll.
std::unique_ptr<ScriptedRandomDraw> Rolls(std::vector<int> faces) {
    // The list of floats is empty, so a roll that asks for Value() fails the test. The faces
    // answer every Range() call in order, the computer's draws included, so a script must also
    // hold the values drawn when blue's turn opens.
    return std::make_unique<ScriptedRandomDraw>(std::vector<float>{}, std::move(faces));
}

// Each test opens the page with its own source of dice, waits for a turn to open, then acts
// through clicks and taps and moves the virtual clock. What is checked is both the game value in
// the board and what the page displays.
class YazyBoardTest : public YazyWorld {};

// The script splits into 2-2-3-3-3 for red's first roll, 6-6-6-6-6 for the second (no die is held,
// so all five are drawn), 1 and 1 for the computer's draw, and 1-2-3-4-5 for blue.
TEST_F(YazyBoardTest, RowsLockOnlyAfterAScoredRollAndOncePerTurn) {
    ASSERT_NE(Open(GameModel::Friend, GameDifficulty::Easy,
                   Rolls({2, 2, 3, 3, 3, 6, 6, 6, 6, 6, 1, 1, 1, 2, 3, 4, 5})),
              nullptr);
    ClickRed(0);
    EXPECT_FALSE(Item(0).IsRedLocked()) << "before the turn opens";
    ASSERT_TRUE(WaitTurn(true));
    ClickRed(0);
    EXPECT_FALSE(Item(0).IsRedLocked()) << "before the first roll";
    ClickRoll();
    // Half of the 0.4 s that a roll takes to be scored here: the roll has been made, but its
    // candidates are not yet open to locking.
    Step(0.2f);
    ClickRed(8);
    EXPECT_FALSE(Item(8).IsRedLocked()) << "before the roll is scored";
    Step(0.2f);
    EXPECT_EQ(Item(8).RedNumber(), 25);
    EXPECT_EQ(Item(8).redNum->GetText(), "25");
    // Three of a kind scores the sum of all five dice: 2 + 2 + 3 + 3 + 3 = 13.
    EXPECT_EQ(Item(6).RedNumber(), 13);
    // The second roll turns locking off until it is scored.
    ClickRoll();
    ClickRed(8);
    EXPECT_FALSE(Item(8).IsRedLocked()) << "while roll 2 rolls";
    Step(0.4f);
    EXPECT_EQ(Item(10).RedNumber(), 50);
    EXPECT_EQ(board->Celebrations(), 1) << "a person's five of a kind";
    ClickRed(10);
    EXPECT_TRUE(Item(10).IsRedLocked());
    EXPECT_EQ(panel->RedScore->GetText(), "50");
    // Locking row 10 ended red's turn, so a second row is refused although row 9 is still free.
    ClickRed(9);
    EXPECT_FALSE(Item(9).IsRedLocked()) << "twice in a turn";
    ClickBlue(9);
    EXPECT_FALSE(Item(9).IsBlueLocked()) << "blue's turn is not open yet";
    // Blue (its turn draws the computer's dice in either mode: r = 1, five 1s): an unmade row
    // locks 0.
    ASSERT_TRUE(WaitTurn(false));
    RollAndScore();  // 1-2-3-4-5
    EXPECT_EQ(Item(9).BlueNumber(), 40);
    ClickBlue(8);
    EXPECT_TRUE(Item(8).IsBlueLocked());
    EXPECT_EQ(Item(8).BlueNumber(), 0);
    EXPECT_EQ(Item(8).blueNum->GetText(), "0");
    // The total counts locked cells only, so the 40 offered in row 9 is not in it.
    EXPECT_EQ(board->Game().Total(false), 0);
}

// Five 5s would put 25 in row 4 and 50 in row 10 and start a celebration, so a scoring step that
// outlived its game would show in each check below.
TEST_F(YazyBoardTest, ALateScoringStepChangesNothing) {
    ASSERT_NE(Open(GameModel::Friend, GameDifficulty::Easy, Rolls({5, 5, 5, 5, 5})), nullptr);
    ASSERT_TRUE(WaitTurn(true));
    ClickRoll();
    Step(0.1f);
    // A new game before the roll is scored: its step is dropped.
    board->CreateGame();
    // Runs past the moment when the dropped roll would have been scored.
    Step(0.4f);
    for (int row = 0; row < kRowCount; ++row) {
        EXPECT_EQ(Item(row).RedNumber(), 0) << row;
        EXPECT_EQ(Item(row).redNum->GetText(), "") << row;
    }
    EXPECT_FALSE(board->Game().CanLock());
    EXPECT_EQ(board->Celebrations(), 0);
}

TEST_F(YazyBoardTest, TheRollButtonAndHeldDice) {
    ASSERT_NE(Open(GameModel::Friend, GameDifficulty::Easy, std::make_unique<LowestDraw>()), nullptr);
    ASSERT_TRUE(WaitTurn(true));
    EXPECT_TRUE(RollButton().Interactable());
    TapDie(0);
    EXPECT_FALSE(Die(0).IsSelected()) << "a die not rolled this turn";
    RollAndScore();
    // One tap holds a die and the next releases it, so this loop holds all five.
    for (int k = 0; k < kDiceCount; ++k) TapDie(k);
    EXPECT_TRUE(board->Game().AllHeld());
    EXPECT_FALSE(RollButton().Interactable()) << "all five held";
    ClickRoll();
    EXPECT_EQ(board->Game().RollCount(), 1);
    TapDie(2);
    EXPECT_FALSE(Die(2).IsSelected());
    EXPECT_TRUE(RollButton().Interactable()) << "a die released";
    // Four dice are still held from before, so rolls 2 and 3 throw die 2 alone.
    RollAndScore();
    RollAndScore();
    EXPECT_EQ(board->Game().RollCount(), 3);
    EXPECT_FALSE(RollButton().Interactable()) << "after the third roll";
    // Die 0 is still held here. Having a free die again must not bring the button back once three
    // rolls are used.
    TapDie(0);
    TapDie(0);
    EXPECT_FALSE(RollButton().Interactable()) << "a release after roll 3";
    EXPECT_EQ(board->roll->count3->GetSprite(), board->roll->countGrey);
}

TEST_F(YazyBoardTest, TheBoardTurnsForBlueBetweenFriends) {
    ASSERT_NE(Open(GameModel::Friend, GameDifficulty::Easy, std::make_unique<LowestDraw>()), nullptr);
    ASSERT_TRUE(WaitTurn(true));
    RollAndScore();
    ClickRed(0);
    ASSERT_TRUE(WaitTurn(false));
    // Gives the turning animation time to end before the angle is read.
    Step(0.7f);
    EXPECT_NEAR(board->board->LocalEulerAngles().z, 180, 0.5f);
    EXPECT_NEAR(board->rule->GetTransform().LocalEulerAngles().z, 180, 0.5f);
    EXPECT_EQ(Item(0).blueBg->GetColor(), Item(0).blueNormal);
    RollAndScore();
    ClickBlue(0);
    ASSERT_TRUE(WaitTurn(true));
    Step(0.7f);
    const float z = board->board->LocalEulerAngles().z;
    // An angle just under zero reads as just under 360, so both ends of the circle count as
    // upright.
    EXPECT_TRUE(z < 0.5f || z > 359.5f) << z;
    // Red's opening turn, blue's and red's next one each raise one event, so index 1 is blue's.
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[1].what, "turn blue");
}

TEST_F(YazyBoardTest, TheComputersTurnFollowsItsDraw) {
    // Red's plain first roll; the computer's draw: r = 1, five 3s; then its holds 0, 0 (drawn
    // again), 1, 2, 3, 4.
    std::vector<int> draws{6, 6, 6, 6, 5, 1, 3, 0, 0, 1, 2, 3, 4};
    ASSERT_NE(Open(GameModel::Bot, GameDifficulty::Easy, Rolls(draws)), nullptr);
    ASSERT_TRUE(WaitTurn(true));
    RollAndScore();
    ClickRed(5);
    // Its turn: no explanation, no taps on its dice, no blue cells for the person.
    ASSERT_TRUE(WaitTurn(false));
    // The dice are drawn as the turn opens, before its first roll: r = 1 chooses five of a kind
    // and 3 is the face.
    EXPECT_EQ(board->BotDiceValues(), (Dice{3, 3, 3, 3, 3}));
    board->OnYazyItemRuleClick(4);
    EXPECT_FALSE(board->rule->IsShown());
    ClickRoll();
    EXPECT_EQ(board->Game().RollCount(), 0) << "the person cannot roll for it";
    // Roll 1 after 0.7 s: its dice are its draw, with no celebration.
    Step(0.7f + 0.4f);
    EXPECT_EQ(board->Game().RollCount(), 1);
    EXPECT_EQ(board->Game().Values(), (Dice{3, 3, 3, 3, 3}));
    for (int k = 0; k < kDiceCount; ++k) EXPECT_EQ(Die(k).DiceValue(), 3);
    TapDie(4);
    EXPECT_FALSE(Die(4).IsSelected()) << "the computer's die";
    ClickBlue(10);
    EXPECT_FALSE(Item(10).IsBlueLocked());
    EXPECT_EQ(board->Celebrations(), 0);
    // Reaches the second roll. The repeated 0 in the script was drawn again, so dice 0 and 1 are
    // the ones held by now.
    Step(1.0f);
    EXPECT_EQ(board->Game().RollCount(), 2);
    EXPECT_EQ(board->Celebrations(), 0) << "nor on roll 2";
    EXPECT_TRUE(Die(0).IsSelected() && Die(1).IsSelected());
    // Locking its row passes the turn, so red's turn marks the end of the computer's.
    ASSERT_TRUE(StepUntil([this] { return board->Game().IsRedTurn(); }, 3));
    EXPECT_EQ(board->Celebrations(), 1) << "after roll 3";
    // Its best row: five of a kind, 50.
    EXPECT_TRUE(Item(10).IsBlueLocked());
    // The same dice offer 15 in threes and in three and four of a kind; 50 beats them all.
    EXPECT_EQ(Item(10).BlueNumber(), 50);
    EXPECT_EQ(panel->BlueScore_Label->GetText(), "50");
}

TEST_F(YazyBoardTest, ClosingThePageStopsTheComputersTurn) {
    ASSERT_NE(Open(GameModel::Bot, GameDifficulty::Medium, std::make_unique<LowestDraw>()), nullptr);
    ASSERT_TRUE(WaitTurn(true));
    RollAndScore();
    ClickRed(0);
    ASSERT_TRUE(WaitTurn(false));
    // Just past the first roll at 0.7 s, so the later steps of the computer's turn are still
    // waiting when the page closes.
    Step(0.8f);
    EXPECT_EQ(board->Game().RollCount(), 1);
    // Red's five 1s locked in row 0 make its total 5, so Quit is needed to confirm the exit.
    panel->OnExitClick();  // a non-zero total asks first
    Bus().Send(hub::GameEvent::Quit);
    ASSERT_TRUE(PumpUntil([this] { return Panel() == nullptr; }));
    Step(3);  // the computer's steps must not run on a freed board
}

// Every roll is 1-1-1-1-1, so both sides fill the same card. Rows these dice do not make lock 0,
// which lets the loop take all rows in order.
TEST_F(YazyBoardTest, AWholeGameOfEqualTotalsIsADraw) {
    ASSERT_NE(Open(GameModel::Friend, GameDifficulty::Easy, std::make_unique<LowestDraw>()), nullptr);
    for (int row = 0; row < kRowCount; ++row) {
        for (bool red : {true, false}) {
            ASSERT_TRUE(WaitTurn(red)) << row;
            RollAndScore();
            if (red) {
                ClickRed(row);
            } else {
                ClickBlue(row);
            }
        }
    }
    EXPECT_EQ(panel->RedScore->GetText(), panel->BlueScore_Label->GetText());
    // The result comes a moment after the last lock, not with it.
    EXPECT_FALSE(Logged("Finished:Yazy Draw Easy"));
    ASSERT_TRUE(StepUntil([this] { return Logged("Finished:Yazy Draw Easy"); }, 3));
    // Ones, three of a kind and four of a kind give 5 each and five of a kind gives 50, 65 in all.
    EXPECT_EQ(board->Game().Total(true), 5 + 5 + 5 + 50);
    // Play again: a reset game, red to move, the totals 0.
    Bus().Send(hub::GameEvent::PlayAgain);
    EXPECT_EQ(panel->RedScore->GetText(), "0");
    EXPECT_EQ(panel->BlueScore_Label->GetText(), "0");
    EXPECT_FALSE(Item(10).IsBlueLocked());
    ASSERT_TRUE(WaitTurn(true));
    // One start event came from opening the page and the second from playing again.
    EXPECT_EQ(CountOf("Event:YAZY_Gamepage_Friend_Start"), 2u);
}

TEST_F(YazyBoardTest, ExitLeavesAtOnceWhileBothTotalsAreZeroAndAsksAfter) {
    ASSERT_NE(Open(GameModel::Bot, GameDifficulty::Hard, std::make_unique<LowestDraw>()), nullptr);
    EXPECT_TRUE(Logged("Event:YAZY_Gamepage_Computer_Start difficulty=hard"));
    ASSERT_TRUE(WaitTurn(true));
    RollAndScore();
    ClickRed(1);  // twos of 1-1-1-1-1: 0
    ASSERT_TRUE(WaitTurn(false));
    // The computer rolls at 0.7 s, so 0.05 s later its dice are still rolling.
    Step(0.75f);
    ASSERT_TRUE(board->CheckRolling()) << "the computer's first roll";
    panel->OnExitClick();  // mid-roll, both totals 0
    EXPECT_TRUE(Logged("Event:YAZY_Gamepage_Click_Return"));
    // No Quit is sent, so the page closing shows that no question was asked, even in the middle of
    // a roll.
    ASSERT_TRUE(PumpUntil([this] { return Panel() == nullptr; }));

    ASSERT_NE(Open(GameModel::Friend, GameDifficulty::Easy, std::make_unique<LowestDraw>()), nullptr);
    EXPECT_TRUE(Logged("Event:YAZY_Gamepage_Friend_Start"));
    ASSERT_TRUE(WaitTurn(true));
    RollAndScore();
    ClickRed(0);
    ASSERT_TRUE(WaitTurn(false));
    // A copy of the whole game, compared after CancelQuit to show that asking to leave changed
    // nothing in it.
    const YazyGame before = board->Game();
    panel->OnExitClick();
    Bus().Send(hub::GameEvent::CancelQuit);
    // Time enough for a wrongly started close to show.
    Step(1);
    EXPECT_EQ(Panel(), panel) << "a non-zero total asks first";
    EXPECT_EQ(board->Game(), before) << "CancelQuit changes nothing";
    Bus().Send(hub::GameEvent::Quit);
    ASSERT_TRUE(PumpUntil([this] { return Panel() == nullptr; }));
}

TEST_F(YazyBoardTest, ExplanationsOpenFromTheTitleAtTheirLanguagesSize) {
    struct Case {
        fw::AllLanguage language;
        int size;
    };
    for (const Case& c : {Case{fw::AllLanguage::English, 47}, Case{fw::AllLanguage::Spanish, 36},
                          Case{fw::AllLanguage::Portuguese, 36}}) {
        // Set before the page opens, so that the page is built in this language.
        fw::I18NMgr::S().language(c.language);
        ASSERT_NE(Open(GameModel::Friend), nullptr);
        ASSERT_TRUE(WaitTurn(true));
        engine::PointerEventData e;
        Item(7).rule->OnPointerDown(e);
        ASSERT_TRUE(board->rule->IsShown());
        EXPECT_EQ(board->rule->Shown(), 7);
        // Lets the explanation fade in fully; the neighbouring group must stay at 0, so that one
        // text shows at a time.
        Step(0.6f);
        EXPECT_NEAR(board->rule->groups[7]->Alpha(), 1, 1e-4f);
        EXPECT_EQ(board->rule->groups[6]->Alpha(), 0);
        EXPECT_EQ(board->rule->texts[7]->FontSize(), c.size);
        board->rule->OnPointerClick(e);
        EXPECT_FALSE(board->rule->IsShown());
        panel->CloseSelfPanel();
        // Waits until the page is gone, so that the next language opens a new one.
        ASSERT_TRUE(PumpUntil([this] { return Panel() == nullptr; }));
    }
    // The language belongs to a shared manager that outlives this test, so it is set back for the
    // tests that follow. A failed ASSERT above returns before this line.
    fw::I18NMgr::S().language(fw::AllLanguage::English);
}

}  // namespace
}  // namespace games::fivedice::test
