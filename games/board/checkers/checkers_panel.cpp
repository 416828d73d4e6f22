/*
 * Connects the checkers board to its screen, the saved undo count and the hub's dialogs. Clicks
 * and hub events go down to the board as calls, and the board answers through its own events,
 * which refresh the scores, the turn display and the undo button. Opening reads the undo count,
 * initialises the board, lays out the controls for the mode and then starts the game, in that
 * order. The undo button depends on two shared values: _canUndo, set by the board, and _undoCount,
 * the panel's working copy of the stored number.
 */
#include "games/board/checkers/checkers_panel.h"

#include <string>

#include "engine/core/field_table.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "engine/render/sprite_factory.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_bind_table.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"

namespace games::checkers {
namespace {

using hub::Bus;
using hub::Show;

// A label that did not bind is passed over, so the other scores are still written.
void SetScore(fw::MyTMP* label, int value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

// Lists just the values a template may set; the child references are left out because AutoUIInit
// finds them by path.
const engine::TypeInfo& CheckersPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<CheckersPanel>("CheckersPanel", &hub::SubGameBasePanel::StaticType())
            .Field("red", &CheckersPanel::red)
            .Field("blue", &CheckersPanel::blue)
            .Field("gray", &CheckersPanel::gray);
    return info;
}

void RegisterCheckers() {
    // The shapes the templates name: cells, pieces, markers and buttons.
    engine::sprites::RoundedRect(96, 96, 24);
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::Circle(128);
    engine::sprites::Ring(128, 12);
    // Each StaticType returns a function-local static, so the addresses gathered here stay valid
    // after the loop.
    for (const engine::TypeInfo* t : {&CheckersPanel::StaticType(), &CheckersBoard::StaticType(), &CheckersGrid::StaticType(),
                                      &CheckersItem::StaticType(), &CheckersChess::StaticType(), &hub::CircelExit::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<CheckersPanel>(hub::GameType::Checkers);
}

// The table is static, so the paths are set up once and then applied to each panel instance. A
// path that appears twice binds two components of the same object, such as the Image and the
// CanvasGroup of a turn banner.
bool CheckersPanel::AutoUIInit() {
    static const fw::UIBindTable<CheckersPanel> table =
        fw::UIBindTable<CheckersPanel>()
            .Bind("+Background", &CheckersPanel::Background)
            .Bind("SafeArea/+Back", &CheckersPanel::Back)
            .Bind("SafeArea/+ScoreBoard", &CheckersPanel::ScoreBoard)
            .Bind("SafeArea/+ScoreBoard/You/+YouScore", &CheckersPanel::YouScore)
            .Bind("SafeArea/+ScoreBoard/Bot/+BotScore", &CheckersPanel::BotScore)
            .Bind("SafeArea/+Reset", &CheckersPanel::Reset)
            .Bind("SafeArea/+Undo", &CheckersPanel::Undo)
            .Bind("SafeArea/+Undo/+Ads", &CheckersPanel::Ads)
            .Bind("SafeArea/+Undo/+Count", &CheckersPanel::Count)
            .Bind("SafeArea/+Undo/+Count/+UndoCount", &CheckersPanel::UndoCount)
            .Bind("SafeArea/+Undo/+UndoText", &CheckersPanel::UndoText)
            .Bind("SafeArea/+GameBoard", &CheckersPanel::GameBoard_Image)
            .Bind("SafeArea/+GameBoard", &CheckersPanel::GameBoard_CheckersBoard)
            .Bind("SafeArea/+BotTurn", &CheckersPanel::BotTurn_Image)
            .Bind("SafeArea/+BotTurn", &CheckersPanel::BotTurn_Fade)
            .Bind("SafeArea/+ScoreBoard2", &CheckersPanel::ScoreBoard2)
            .Bind("SafeArea/+ScoreBoard2/Board/+RedScore", &CheckersPanel::RedScore)
            .Bind("SafeArea/+ScoreBoard2/Board/+BlueScore", &CheckersPanel::BlueScore)
            .Bind("SafeArea/+Exit", &CheckersPanel::Exit_Image)
            .Bind("SafeArea/+Exit", &CheckersPanel::Exit_CircelExit)
            .Bind("Turn/+BlueTurn", &CheckersPanel::BlueTurn_Image)
            .Bind("Turn/+BlueTurn", &CheckersPanel::BlueTurn_Fade)
            .Bind("Turn/+RedTurn", &CheckersPanel::RedTurn_Image)
            .Bind("Turn/+RedTurn", &CheckersPanel::RedTurn_Fade);
    const bool bound = table.Apply(Owner(), *this);
    // This has to follow Apply, which fills these four references; before it they would still be
    // empty.
    m_Turns.Bind(Background, RedTurn_Fade, BlueTurn_Fade, BotTurn_Fade);
    return bound;
}

// The pool is registered under the name CheckersGrid asks for when it builds its cells, so it must
// exist before the grid's Init runs. OnClose removes it by the same name.
void CheckersPanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    AddTemplatePool(CheckersGrid::kPoolName, kItemTemplate);
}

void CheckersPanel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    // The pool manager may already be gone when the panel closes, hence the test.
    if (fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S()) pools->RemovePool(CheckersGrid::kPoolName, false);
}

void CheckersPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    // Read before InitView, because UpdateUndo there works from this number.
    _undoCount = hub::SaveData::GetCheckersHintCount();
    // The board is given its panel before CreateGame at the end of this method asks it for a game.
    if (CheckersBoard* board = GameBoard_CheckersBoard.Get()) board->Init(*this);
    InitView();
    CreateGame();
}

// The two sets of controls exclude each other: against the computer the score board, Back, Undo
// and Reset are shown, otherwise the second score board and the exit control.
void CheckersPanel::InitView() {
    const bool bot = IsBot();
    Show(ScoreBoard.Get(), bot), Show(Back.Get(), bot), Show(Undo.Get(), bot), Show(Reset.Get(), bot);
    Show(ScoreBoard2.Get(), !bot), Show(Exit_CircelExit.Get(), !bot);
    // On a new panel _canUndo is still false, so this hides both undo badges until the board
    // reports that an undo is possible.
    UpdateUndo();
}

void CheckersPanel::CreateGame() {
    if (CheckersBoard* board = GameBoard_CheckersBoard.Get()) board->CreateGame();
}

// Each subscription made here has its partner in RemoveEvents, which names it by building the same
// delegate from the same object and method. A new one has to be added in both places, or the
// sender keeps a delegate to a closed panel.
void CheckersPanel::InitEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &CheckersPanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &CheckersPanel::OnResetClick));
    if (fw::MyButton* b = Undo.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &CheckersPanel::OnUndoClick));
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) exit->OnExit.AddUnique(engine::BindDelegate<void()>(this, &CheckersPanel::OnExitClick));
    if (CheckersBoard* board = GameBoard_CheckersBoard.Get()) {
        board->UpdateTurn.AddUnique(engine::BindDelegate<void(bool, bool)>(this, &CheckersPanel::UpdateTurn));
        board->UpdateScore.AddUnique(engine::BindDelegate<void(int, int)>(this, &CheckersPanel::UpdateScore));
        board->UpdateUndoState.AddUnique(engine::BindDelegate<void(bool)>(this, &CheckersPanel::UpdateUndoState));
        board->ShowRecoveryGame.AddUnique(engine::BindDelegate<void()>(this, &CheckersPanel::ShowRecoveryGame));
    }
    // These are the answers of the hub's dialogs. They arrive over the shared bus, not from a
    // control of this panel, so they are registered by event key.
    Bus().Register(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &CheckersPanel::OnPlayAgainEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &CheckersPanel::OnToHomeEvent));
    Bus().Register(hub::GameEvent::ReStart, fw::OnEvent::Bind(this, &CheckersPanel::OnReStartEvent));
    Bus().Register(hub::GameEvent::Quit, fw::OnEvent::Bind(this, &CheckersPanel::OnQuitEvent));
    Bus().Register(hub::GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &CheckersPanel::OnNewPuzzleEvent));
    Bus().Register(hub::GameEvent::ContinueGame, fw::OnEvent::Bind(this, &CheckersPanel::OnContinueGameEvent));
}

void CheckersPanel::RemoveEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &CheckersPanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &CheckersPanel::OnResetClick));
    if (fw::MyButton* b = Undo.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &CheckersPanel::OnUndoClick));
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) exit->OnExit.Remove(engine::BindDelegate<void()>(this, &CheckersPanel::OnExitClick));
    if (CheckersBoard* board = GameBoard_CheckersBoard.Get()) {
        board->UpdateTurn.Remove(engine::BindDelegate<void(bool, bool)>(this, &CheckersPanel::UpdateTurn));
        board->UpdateScore.Remove(engine::BindDelegate<void(int, int)>(this, &CheckersPanel::UpdateScore));
        board->UpdateUndoState.Remove(engine::BindDelegate<void(bool)>(this, &CheckersPanel::UpdateUndoState));
        board->ShowRecoveryGame.Remove(engine::BindDelegate<void()>(this, &CheckersPanel::ShowRecoveryGame));
    }
    Bus().UnRegister(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &CheckersPanel::OnPlayAgainEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &CheckersPanel::OnToHomeEvent));
    Bus().UnRegister(hub::GameEvent::ReStart, fw::OnEvent::Bind(this, &CheckersPanel::OnReStartEvent));
    Bus().UnRegister(hub::GameEvent::Quit, fw::OnEvent::Bind(this, &CheckersPanel::OnQuitEvent));
    Bus().UnRegister(hub::GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &CheckersPanel::OnNewPuzzleEvent));
    Bus().UnRegister(hub::GameEvent::ContinueGame, fw::OnEvent::Bind(this, &CheckersPanel::OnContinueGameEvent));
}

// Both score boards are written whatever the mode, since one of them is hidden anyway. The
// player's score follows red and the computer's follows blue.
void CheckersPanel::UpdateScore(int redCount, int blueCount) {
    SetScore(RedScore.Get(), redCount);
    SetScore(YouScore.Get(), redCount);
    SetScore(BlueScore.Get(), blueCount);
    SetScore(BotScore.Get(), blueCount);
}

// The panel adds its two colours and the mode, which the board's event does not carry.
void CheckersPanel::UpdateTurn(bool isRed, bool restored) { m_Turns.UpdateTurn(isRed, red, blue, gameModel, restored); }

void CheckersPanel::UpdateUndoState(bool canUndo) {
    // Stored first, because UpdateUndo below reads it to decide whether a badge may show.
    _canUndo = canUndo;
    if (fw::MyButton* button = Undo.Get()) {
        button->SetInteractable(canUndo);
        // A null material takes the gray one off again, so the button regains its normal look when
        // undo comes back.
        if (auto* image = button->Owner().GetComponent<engine::Image>()) image->SetMaterial(canUndo ? nullptr : gray);
    }
    if (canUndo) {
        UpdateUndo();
    } else {
        Show(Ads.Get(), false);
        Show(Count.Get(), false);
    }
}

// Also called from InitView and after an undo, where the board may not allow another one, so the
// state is tested here again before a badge is shown.
void CheckersPanel::UpdateUndo() {
    if (!_canUndo) {
        Show(Ads.Get(), false);
        Show(Count.Get(), false);
        return;
    }
    hub::ShowHintCount(_undoCount, Ads.Get(), Count.Get(), UndoCount.Get());
}

void CheckersPanel::OnUndoClick() {
    CheckersBoard* board = GameBoard_CheckersBoard.Get();
    // Tested before the count, so a click that cannot undo anything costs no free undo and opens
    // no advertisement.
    if (!board || !board->CanUndo()) return;
    // With one free undo left, the first click passes and brings the count to 0; the next one
    // stops here and asks for the advertisement, and the undo itself then waits for
    // OnRewardEarned.
    if (_undoCount < 1) {
        ShowRewardAd(0);
        return;
    }
    // Lowered before the board acts, so an UpdateUndoState raised during the undo already shows
    // the new number. The stored count is charged separately at the end.
    _undoCount -= 1;
    board->Undo();
    UpdateUndo();
    hub::SaveData::UseCheckersHint();
}

// This undo was paid for by the advertisement, so neither _undoCount nor the stored count changes.
void CheckersPanel::OnRewardEarned(int type) {
    hub::SubGameBasePanel::OnRewardEarned(type);
    if (CheckersBoard* board = GameBoard_CheckersBoard.Get()) board->Undo();
}

// Raised by the board; the player's choice comes back over the bus, as ContinueGame to resume or
// NewPuzzle to start afresh.
void CheckersPanel::ShowRecoveryGame() { hub::GameHelper::OpenRecoverGame(hub::GameType::Checkers); }

void CheckersPanel::OnBackClick() {
    CheckersBoard* board = GameBoard_CheckersBoard.Get();
    // While an undo is still running the click is dropped whole: nothing is saved, left or logged.
    if (board && board->Undoing()) return;
    // Saved before ToHome, while the panel and its board are still in place.
    if (board) board->SaveGame();
    ToHome(true);
    hub::Links().LogEvent("CHECKERS_Gamepage_Click_Return");
}

void CheckersPanel::OnExitClick() {
    if (CheckersBoard* board = GameBoard_CheckersBoard.Get()) board->SaveGame();  // stores nothing between friends
    ToHome(true);
    // The same event name as for Back, so the log does not tell the two ways out apart.
    hub::Links().LogEvent("CHECKERS_Gamepage_Click_Return");
}

void CheckersPanel::OnResetClick() {
    const CheckersBoard* board = GameBoard_CheckersBoard.Get();
    // Once a move was made the hub asks first, and the new game starts in OnReStartEvent if the
    // player agrees. With nothing played there is nothing to lose, so the board is dealt again at
    // once.
    if (board && board->PlayedGame()) {
        hub::GameHelper::OpenRestartGame(hub::GameType::Checkers);
    } else {
        CreateGame();
        ShowInterstitialAd();
    }
    // Logged for the click itself, whether or not the player goes on to confirm the restart.
    hub::Links().LogEvent("CHECKERS_Gamepage_Click_Restart");
}

void CheckersPanel::OnPlayAgainEvent(int /*key*/, fw::EventParams /*args*/) {
    CreateGame();
    ShowInterstitialAd();
}

// Closes without calling SaveGame, unlike OnQuitEvent, which stores the game before leaving.
void CheckersPanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    CloseSelfPanel();
    ShowInterstitialAd();
}

void CheckersPanel::OnReStartEvent(int /*key*/, fw::EventParams /*args*/) {
    CreateGame();
    ShowInterstitialAd();
}

void CheckersPanel::OnQuitEvent(int /*key*/, fw::EventParams /*args*/) {
    if (CheckersBoard* board = GameBoard_CheckersBoard.Get()) board->SaveGame();
    ToHome(true);
}

// Starts the game without an interstitial, unlike PlayAgain and ReStart.
void CheckersPanel::OnNewPuzzleEvent(int /*key*/, fw::EventParams /*args*/) { CreateGame(); }

void CheckersPanel::OnContinueGameEvent(int /*key*/, fw::EventParams /*args*/) {
    // The board resumes first, and the panel's state is set to Gaming after it.
    if (CheckersBoard* board = GameBoard_CheckersBoard.Get()) board->OnContinueGame();
    UpdateGameState(hub::GameState::Gaming);
}

}  // namespace games::checkers
