/*
 * Connects the tic-tac-toe board to the hub's panel life cycle. Opening sets up the view for the
 * mode, hands the board this panel and the difficulty, and then starts a game. From there control
 * comes back through events: the board raises UpdateTurn and UpdateScore, which change the turn
 * display and the labels, and the hub's bus delivers the answer of the result dialog. The rules
 * and marks stay with the board; this class keeps no game state of its own.
 */
#include "games/board/tictactoe/tic_tac_toe_panel.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/field_table.h"
#include "framework/ui/ui_bind_table.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"

namespace games::tictactoe {
namespace {

using hub::Bus;
using hub::Show;

void SetScore(fw::MyTMP* label, int value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

const engine::TypeInfo& TicTacToePanel::StaticType() {
    // Built once, on the first call, and shared by all instances; the two colours are listed by
    // name so that the template can set them.
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<TicTacToePanel>("TicTacToePanel", &hub::SubGameBasePanel::StaticType())
            .Field("red", &TicTacToePanel::red)
            .Field("blue", &TicTacToePanel::blue);
    return info;
}

void RegisterTicTacToe() {
    // The hold-to-exit control is the hub's; its template here needs the type too.
    for (const engine::TypeInfo* t : {&TicTacToePanel::StaticType(), &TicTacToeBoard::StaticType(),
                                      &TicTacToeTile::StaticType(), &hub::CircelExit::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    // Must name the same game type that GetGameType returns.
    hub::GameHelper::RegisterGamePanel<TicTacToePanel>(hub::GameType::TicTacToe);
}

// The table is static because the paths are the same for every instance; Apply fills the members
// of the one passed in. A path appears twice where two components of the same object are needed,
// as +Board gives both its layout group and the TicTacToeBoard.
bool TicTacToePanel::AutoUIInit() {
    static const fw::UIBindTable<TicTacToePanel> table =
        fw::UIBindTable<TicTacToePanel>()
            .Bind("+Background", &TicTacToePanel::Background)
            .Bind("SafeArea/+Back", &TicTacToePanel::Back)
            .Bind("SafeArea/+ScoreBoard", &TicTacToePanel::ScoreBoard)
            .Bind("SafeArea/+ScoreBoard/You/+YouScore", &TicTacToePanel::YouScore)
            .Bind("SafeArea/+ScoreBoard/Bot/+BotScore", &TicTacToePanel::BotScore)
            .Bind("SafeArea/Content/+Board", &TicTacToePanel::Board_Layout)
            .Bind("SafeArea/Content/+Board", &TicTacToePanel::Board_TicTacToeBoard)
            .Bind("SafeArea/+BotTurn", &TicTacToePanel::BotTurn_Image)
            .Bind("SafeArea/+BotTurn", &TicTacToePanel::BotTurn_Fade)
            .Bind("SafeArea/+ScoreBoard2", &TicTacToePanel::ScoreBoard2)
            .Bind("SafeArea/+ScoreBoard2/Board/+RedScore", &TicTacToePanel::RedScore)
            .Bind("SafeArea/+ScoreBoard2/Board/+BlueScore", &TicTacToePanel::BlueScore)
            .Bind("SafeArea/+Exit", &TicTacToePanel::Exit_Image)
            .Bind("SafeArea/+Exit", &TicTacToePanel::Exit_CircelExit)
            .Bind("Turn/+BlueTurn", &TicTacToePanel::BlueTurn_Image)
            .Bind("Turn/+BlueTurn", &TicTacToePanel::BlueTurn_Fade)
            .Bind("Turn/+RedTurn", &TicTacToePanel::RedTurn_Image)
            .Bind("Turn/+RedTurn", &TicTacToePanel::RedTurn_Fade);
    const bool bound = table.Apply(Owner(), *this);
    // Comes after Apply, which fills the four references passed here.
    m_Turns.Bind(Background, RedTurn_Fade, BlueTurn_Fade, BotTurn_Fade);
    return bound;
}

void TicTacToePanel::OnPanelOpen(const fw::PanelArgs& args) {
    // The base goes first: InitView and CreateGame read gameModel and InitGame reads difficulty,
    // inherited values that nothing in this class sets. InitGame precedes CreateGame so that the
    // board knows its panel and difficulty before a game starts.
    hub::SubGameBasePanel::OnPanelOpen(args);
    InitView();
    InitGame();
    CreateGame();
}

// Each mode sets both groups of controls, showing its own and hiding the other's. A mode other
// than Bot or Friend leaves the visibility as it was.
void TicTacToePanel::InitView() {
    if (gameModel == hub::GameModel::Bot) {
        Show(ScoreBoard.Get(), true), Show(Back.Get(), true);
        Show(ScoreBoard2.Get(), false), Show(Exit_CircelExit.Get(), false);
    } else if (gameModel == hub::GameModel::Friend) {
        Show(ScoreBoard2.Get(), true), Show(Exit_CircelExit.Get(), true);
        Show(ScoreBoard.Get(), false), Show(Back.Get(), false);
    }
}

// Runs once per opening. PlayAgain goes through CreateGame alone, so the board has to keep the
// panel and the difficulty from here.
void TicTacToePanel::InitGame() {
    if (TicTacToeBoard* board = Board_TicTacToeBoard.Get()) board->Init(*this, difficulty);
}

void TicTacToePanel::CreateGame() {
    if (TicTacToeBoard* board = Board_TicTacToeBoard.Get()) board->CreateGame(IsBot(), false);
}

void TicTacToePanel::InitEvents() {
    if (fw::MyButton* back = Back.Get()) back->onClick.AddUnique(engine::BindDelegate<void()>(this, &TicTacToePanel::OnBackClick));
    if (TicTacToeBoard* board = Board_TicTacToeBoard.Get()) {
        // The delegates are bound to this panel and a method. RemoveEvents builds them anew to
        // take them off, so a handler changed here must be changed there too.
        board->UpdateTurn.AddUnique(engine::BindDelegate<void(bool, float)>(this, &TicTacToePanel::OnUpdateTurn));
        board->UpdateScore.AddUnique(engine::BindDelegate<void(int, int)>(this, &TicTacToePanel::UpdateScore));
    }
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) {
        exit->OnExit.AddUnique(engine::BindDelegate<void()>(this, &TicTacToePanel::OnExitClick));
    }
    // The bus is shared with the rest of the hub, so these two handlers must be unregistered
    // before the panel goes away.
    Bus().Register(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &TicTacToePanel::OnPlayAgainEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &TicTacToePanel::OnToHomeEvent));
}

void TicTacToePanel::RemoveEvents() {
    if (TicTacToeBoard* board = Board_TicTacToeBoard.Get()) {
        board->UpdateTurn.Remove(engine::BindDelegate<void(bool, float)>(this, &TicTacToePanel::OnUpdateTurn));
        board->UpdateScore.Remove(engine::BindDelegate<void(int, int)>(this, &TicTacToePanel::UpdateScore));
    }
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) {
        exit->OnExit.Remove(engine::BindDelegate<void()>(this, &TicTacToePanel::OnExitClick));
    }
    Bus().UnRegister(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &TicTacToePanel::OnPlayAgainEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &TicTacToePanel::OnToHomeEvent));
}

void TicTacToePanel::OnPlayAgainEvent(int /*key*/, fw::EventParams /*args*/) {
    // The board is reset on this same panel, without reopening it, before the ad is asked for.
    CreateGame();
    ShowInterstitialAd();
}

void TicTacToePanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    // The ad call below still runs on this object, so closing must not destroy it at once.
    CloseSelfPanel();
    ShowInterstitialAd();
}

void TicTacToePanel::OnBackClick() {
    ToHome(true);
    hub::Links().LogEvent("TICTACTOE_Gamepage_Click_Return");
}

void TicTacToePanel::OnExitClick() {
    ToHome(true);
    // Logs the same event as the back button, so the two ways out are counted together; InitView
    // shows one of them per mode.
    hub::Links().LogEvent("TICTACTOE_Gamepage_Click_Return");
}

// Writes both score boards whichever is visible, so the mode needs no test here. The player is red
// and the computer blue: (0, 1) puts 0 on You and Red and 1 on Bot and Blue.
void TicTacToePanel::UpdateScore(int redScore, int blueScore) {
    SetScore(BlueScore.Get(), blueScore);
    SetScore(RedScore.Get(), redScore);
    SetScore(YouScore.Get(), redScore);
    SetScore(BotScore.Get(), blueScore);
}

// Forget lets the routine run on by itself, so the board's event returns without waiting for the
// delay. Calls are not queued: one with a shorter delay may take effect before an earlier one.
void TicTacToePanel::OnUpdateTurn(bool r, float delay) { UpdateTurnRoutine(r, delay).Forget(); }

engine::Task<> TicTacToePanel::UpdateTurnRoutine(bool r, float delay) {
    co_await engine::Delay(delay);
    if (r) {
        UpdateToRedTurn();
    } else {
        UpdateToBlueTurn();
    }
}

void TicTacToePanel::UpdateToRedTurn() { m_Turns.UpdateToRedTurn(red); }

// Blue also passes the mode because it has two banners, one for a second player and one for the
// computer, while red has a single one.
void TicTacToePanel::UpdateToBlueTurn() { m_Turns.UpdateToBlueTurn(blue, gameModel); }

}  // namespace games::tictactoe
