// The tic-tac-toe panel from its shipped template: controls by mode, scores, turn banners, the
// result dialog's events and the three ways out.
#include "games/board/tictactoe/tic_tac_toe_panel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "hub/game_event.h"
#include "hub/info/game_info_panel.h"
#include "tests/games/scripted_random_draw.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::tictactoe::test {
namespace {

using hub::GameModel;
using hub::GameState;

class TicTacToePanelTest : public hub_test::HubFixture {
protected:
    // The template is copied into the test's own resource folder and the game registered before
    // any test body runs, so that Open can find both.
    TicTacToePanelTest() {
        const char* file = "TicTacToePanel.tpl.json";
        std::filesystem::copy_file(hub_test::SourceUI() / file, m_Dir / "Resources" / "UI" / file);
        RegisterTicTacToe();
    }

    TicTacToePanel* Open(GameModel model) {
        // The arguments are positional: game entry, difficulty, mode. Difficulty is fixed at Easy,
        // which is why the result lines in these tests end in "Easy".
        TicTacToePanel* panel = OpenAndShow<TicTacToePanel>(
            {std::any(hub_test::Entry(9, "TicTacToe")), std::any(hub::GameDifficulty::Easy), std::any(model)});
        // If the panel did not open, board keeps its old value, so tests check the returned panel
        // before they use it.
        if (panel) board = panel->Board_TicTacToeBoard.Get();
        return panel;
    }
    // Looked up afresh on each call and null once the panel is gone, so it can be asked after a
    // close, when a stored pointer could not be used.
    TicTacToePanel* Panel() { return Mgr().FindPanel<TicTacToePanel>(); }
    // Goes through the tile's button, as a player's press would, so the board may refuse it.
    void Tap(int x, int y) { board->GetTicTacToeTile(x, y)->Owner().GetComponent<fw::MyButton>()->Press(); }
    // Frames of 1/60 s until `done`, at most five seconds.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i) m_Runtime.Step(1.0f / 60);
        // Asked once more after the loop, so a condition met by the very last frame still counts.
        return done();
    }
    // Needs a friend game, since the taps place blue's marks too: red gets (0,0), (0,1), (0,2) and
    // blue (1,0), (1,1). Each tap but the last waits for the board to accept taps again, or the
    // next one would be refused. A failed ASSERT leaves only this helper, not the calling test.
    void RedWinsRowZero() {
        for (Cell c : {Cell{0, 0}, Cell{1, 0}, Cell{0, 1}, Cell{1, 1}}) {
            Tap(c.x, c.y);
            ASSERT_TRUE(StepUntil([this] { return board->AcceptsTaps(); }));
        }
        Tap(0, 2);
        ASSERT_TRUE(StepUntil([this] { return Logged("Finished:TicTacToe Win Easy"); }));
    }
    static bool Shown(const engine::Component* c) { return c && c->Owner().ActiveSelf(); }
    static std::string TextOf(const fw::MyTMP* t) { return t ? t->GetText() : "<none>"; }
    std::vector<std::string> Scores(TicTacToePanel& p) {
        // Order: red, blue, you, bot. The first pair and the second are both read in either mode.
        return {TextOf(p.RedScore.Get()), TextOf(p.BlueScore.Get()), TextOf(p.YouScore.Get()), TextOf(p.BotScore.Get())};
    }
    static void ExpectColor(engine::Color a, engine::Color b) {
        EXPECT_NEAR(a.r, b.r, 1e-4f);
        EXPECT_NEAR(a.g, b.g, 1e-4f);
        EXPECT_NEAR(a.b, b.b, 1e-4f);
        EXPECT_NEAR(a.a, b.a, 1e-4f);
    }
    // The error lines about this game logged so far (the test folder has no sounds or texts).
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error && line.text.find("TicTacToe") != std::string::npos) out.push_back(line.text);
        return out;
    }

    // Not owned. It belongs to the panel opened last and is invalid once that panel closes; Open
    // sets it again.
    TicTacToeBoard* board = nullptr;
};

TEST_F(TicTacToePanelTest, EachModeShowsItsScoreBoardAndWayOut) {
    for (GameModel model : {GameModel::Bot, GameModel::Friend}) {
        SCOPED_TRACE(fw::EnumToString(model));
        TicTacToePanel* panel = Open(model);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(board, nullptr);
        const bool bot = model == GameModel::Bot;
        // Each mode has its own pair of controls: a bot game uses ScoreBoard with the Back button,
        // a friend game ScoreBoard2 with the hold-to-exit control. The other pair must be hidden.
        EXPECT_EQ(Shown(panel->ScoreBoard.Get()), bot);
        EXPECT_EQ(Shown(panel->Back.Get()), bot);
        EXPECT_EQ(Shown(panel->ScoreBoard2.Get()), !bot);
        EXPECT_EQ(Shown(panel->Exit_CircelExit.Get()), !bot);
        EXPECT_EQ(board->IsBot(), bot);
        // The template gives every cell one tile and binds every child.
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) EXPECT_NE(board->GetTicTacToeTile(x, y), nullptr) << x << "," << y;
        for (const engine::Component* c :
             std::initializer_list<const engine::Component*>{panel->Background.Get(), panel->Board_Layout.Get(), panel->BotTurn_Fade.Get(),
                                                             panel->BlueTurn_Fade.Get(), panel->RedTurn_Fade.Get(), panel->Exit_Image.Get()})
            EXPECT_NE(c, nullptr);
        EXPECT_EQ(Errors(), std::vector<std::string>{});
        Mgr().ClosePanel<TicTacToePanel>();
        Advance(0.1f);
    }
}

// The second round repeats the opening checks on the same panel after PlayAgain. It must find
// zeros and a hidden banner although the first round left a score of 1.
TEST_F(TicTacToePanelTest, ANewGameAndPlayAgainShowZeroAndTheRedBannerAfterATenth) {
    TicTacToePanel* panel = Open(GameModel::Friend);
    ASSERT_NE(panel, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first game" : "play again");
        EXPECT_EQ(Scores(*panel), (std::vector<std::string>{"0", "0", "0", "0"}));
        const engine::CanvasGroup& banner = *panel->RedTurn_Fade.Get();
        EXPECT_EQ(banner.Alpha(), 0);
        // 0.05 s is before the first turn's tenth of a second, and the further 0.07 s makes 0.12
        // s, just past it.
        Advance(0.05f);
        EXPECT_EQ(banner.Alpha(), 0);
        Advance(0.07f);
        EXPECT_EQ(banner.Alpha(), 1);
        EXPECT_EQ(panel->gameState, GameState::Gaming);
        // It pops in, then fades out after half a second.
        Advance(0.25f);
        EXPECT_NEAR(banner.GetTransform().LocalScale().x, 1, 1e-3f);
        Advance(0.5f);
        EXPECT_EQ(banner.Alpha(), 0);
        ExpectColor(panel->Background->GetColor(), panel->red);
        // The second round needs only the opening, so it stops before another win.
        if (round == 1) break;

        RedWinsRowZero();
        // Both pairs of texts follow a win, including the pair that this mode does not show.
        EXPECT_EQ(Scores(*panel), (std::vector<std::string>{"1", "0", "1", "0"}));
        // The line lies on the middle cell of the row, in the laid-out template.
        const engine::Vector3 line = board->line->Position(), middle = board->GetTicTacToeTile(0, 1)->GetTransform().Position();
        EXPECT_NEAR(line.x, middle.x, 1e-2f);
        EXPECT_NEAR(line.y, middle.y, 1e-2f);
        // Emptied so that the interstitial found below must come from PlayAgain.
        m_Lines.clear();
        // The event is sent directly, without pressing a dialog button. No frame runs before the
        // next round reads the scores, so they have to be reset during the send.
        fw::TSingleton<fw::EnumEventSystem>::S().Send(hub::GameEvent::PlayAgain);
        EXPECT_TRUE(Logged("Interstitial"));
    }
}

TEST_F(TicTacToePanelTest, TheOtherSidesBannerComesThreeTenthsAfterAMark) {
    for (GameModel model : {GameModel::Bot, GameModel::Friend}) {
        SCOPED_TRACE(fw::EnumToString(model));
        TicTacToePanel* panel = Open(model);
        ASSERT_NE(panel, nullptr);
        board->SetRandomDraw(std::make_unique<ScriptedRandomDraw>(std::vector<float>{}, std::vector<int>{0}));
        // Runs past red's opening banner, so the tap is accepted and the time to the next banner
        // starts from it.
        Advance(1);
        Tap(1, 1);
        engine::CanvasGroup& shown = *(model == GameModel::Bot ? panel->BotTurn_Fade : panel->BlueTurn_Fade).Get();
        engine::CanvasGroup& other = *(model == GameModel::Bot ? panel->BlueTurn_Fade : panel->BotTurn_Fade).Get();
        // 0.28 s and then 0.32 s after the mark: the two readings enclose the 0.3 s banner delay.
        Advance(0.28f);
        EXPECT_EQ(shown.Alpha(), 0);
        Advance(0.04f);
        EXPECT_EQ(shown.Alpha(), 1);
        EXPECT_EQ(other.Alpha(), 0);
        Advance(0.3f);
        // By now 0.62 s have passed since the tap. The computer marks only at 1.05 s, so in a bot
        // game it is still blue's turn and the background must be blue.
        ExpectColor(panel->Background->GetColor(), panel->blue);
        Mgr().ClosePanel<TicTacToePanel>();
        Advance(0.1f);
    }
}

TEST_F(TicTacToePanelTest, AShortHoldStaysAndALongerOneGoesBackToTheInfoPage) {
    TicTacToePanel* panel = Open(GameModel::Friend);
    ASSERT_NE(panel, nullptr);
    hub::CircelExit& exit = *panel->Exit_CircelExit.Get();
    engine::PointerEventData press;
    exit.OnPointerDown(press);
    Advance(0.3f);
    exit.OnPointerUp(press);
    // A release has to cancel the hold: had it gone on counting, 0.3 s plus this half second would
    // have passed the 0.4 s that is enough below.
    Advance(0.5f);
    EXPECT_NE(Panel(), nullptr);
    EXPECT_FALSE(Logged("Event:TICTACTOE_Gamepage_Click_Return"));

    exit.OnPointerDown(press);
    // No release follows this time; the exit fires while the pointer is still down.
    Advance(0.4f);
    EXPECT_TRUE(Logged("Event:TICTACTOE_Gamepage_Click_Return"));
    EXPECT_TRUE(Logged("Interstitial"));
    // Changing panels takes further frames, so the test pumps until the info page is there and the
    // game panel gone.
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<hub::GameInfoPanel>() != nullptr && Panel() == nullptr; }));
}

TEST_F(TicTacToePanelTest, BackWhileTheComputerThinksLeavesCleanly) {
    TicTacToePanel* panel = Open(GameModel::Bot);
    ASSERT_NE(panel, nullptr);
    board->SetRandomDraw(std::make_unique<ScriptedRandomDraw>(std::vector<float>{}, std::vector<int>{0}));
    // Past the first turn's tenth of a second, before which the tap would be refused.
    Advance(0.2f);
    Tap(0, 0);
    Advance(0.7f);  // the computer waits to mark
    panel->Back->Press();
    EXPECT_TRUE(Logged("Event:TICTACTOE_Gamepage_Click_Return"));
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<hub::GameInfoPanel>() != nullptr && Panel() == nullptr; }));
    // The computer's mark was due about 0.35 s after Back was pressed. Running 2 s lets any step
    // left behind show itself as an error or a result line.
    Advance(2);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_FALSE(Logged("Finished:TicTacToe Win Easy") || Logged("Finished:TicTacToe Lost Easy"));
}

TEST_F(TicTacToePanelTest, ToHomeFromTheDialogClosesThePanel) {
    ASSERT_NE(Open(GameModel::Bot), nullptr);
    Advance(0.2f);
    // Sent straight through the event system, in the middle of a game; no result dialog is open.
    fw::TSingleton<fw::EnumEventSystem>::S().Send(hub::GameEvent::ToHome);
    EXPECT_TRUE(Logged("Interstitial"));
    ASSERT_TRUE(PumpUntil([this] { return Panel() == nullptr; }));
    // Its listeners went with it.
    m_Lines.clear();
    fw::TSingleton<fw::EnumEventSystem>::S().Send(hub::GameEvent::PlayAgain);
    // On an open panel PlayAgain logs at least the interstitial, so an empty log shows that
    // nothing answered.
    EXPECT_TRUE(m_Lines.empty());
}

}  // namespace
}  // namespace games::tictactoe::test
