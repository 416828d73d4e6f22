/*
 * Connects the ludo board to the hub: it binds the panel's children, opens the game in the view
 * its mode needs, and passes clicks and dialog answers on to the board. Control goes down by
 * direct calls to LudoBoard, while scores, turns and the offer to resume come back through the
 * board's delegates. The dialogs answer over the hub's event bus, so a restart may begin in a
 * click handler and finish in an event handler. The tile pool has to exist before the grid is
 * built, and the children have to be bound before the turn display or the handlers use them.
 */
#include "games/board/ludo/ludo_panel.h"

#include <string>

#include "engine/core/field_table.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_factory.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_bind_table.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"

namespace games::ludo {
namespace {

using hub::Bus;
using hub::Show;

// A label that did not bind is skipped, so UpdateScore can write to both score boards without
// checking which one is in use.
void SetScore(fw::MyTMP* label, int value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

// Only the two colours are described as fields, which lets the template override their defaults;
// the child references are filled from the path table in AutoUIInit instead. The info is built
// once, on the first call.
const engine::TypeInfo& LudoPanel::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<LudoPanel>("LudoPanel", &hub::SubGameBasePanel::StaticType())
                                             .Field("red", &LudoPanel::red)
                                             .Field("blue", &LudoPanel::blue);
    return info;
}

void RegisterLudo() {
    // The shapes the templates name: tiles, pieces, rings, stars and dice.
    engine::sprites::RoundedRect(96, 96, 24);
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::Circle(128);
    engine::sprites::Ring(128, 12);
    // CircelExit is a hub type, but it is registered here with the ludo types because the panel
    // binds one at SafeArea/+Exit.
    for (const engine::TypeInfo* t : {&LudoPanel::StaticType(), &LudoBoard::StaticType(), &LudoRoadGrid::StaticType(),
                                      &LudoRoadItem::StaticType(), &LudoChess::StaticType(), &LudoFinishedAnim::StaticType(),
                                      &hub::CircelExit::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<LudoPanel>(hub::GameType::Ludo);
}

bool LudoPanel::AutoUIInit() {
    // Each path leads from the panel's own object to a child. A path listed twice fetches two
    // components of the same object, as with the Image and the CanvasGroup of each turn banner.
    // Renaming an object in the template means changing its path here.
    static const fw::UIBindTable<LudoPanel> table = fw::UIBindTable<LudoPanel>()
                                                        .Bind("+Background", &LudoPanel::Background)
                                                        .Bind("SafeArea/+Back", &LudoPanel::Back)
                                                        .Bind("SafeArea/+Reset", &LudoPanel::Reset)
                                                        .Bind("SafeArea/+ScoreBoard", &LudoPanel::ScoreBoard)
                                                        .Bind("SafeArea/+ScoreBoard/You/+YouScore", &LudoPanel::YouScore)
                                                        .Bind("SafeArea/+ScoreBoard/Bot/+BotScore", &LudoPanel::BotScore)
                                                        .Bind("SafeArea/+GameBoard", &LudoPanel::GameBoard_Image)
                                                        .Bind("SafeArea/+GameBoard", &LudoPanel::GameBoard_LudoBoard)
                                                        .Bind("SafeArea/+BotTurn", &LudoPanel::BotTurn_Image)
                                                        .Bind("SafeArea/+BotTurn", &LudoPanel::BotTurn_Fade)
                                                        .Bind("SafeArea/+ScoreBoard2", &LudoPanel::ScoreBoard2)
                                                        .Bind("SafeArea/+ScoreBoard2/Board/+RedScore", &LudoPanel::RedScore)
                                                        .Bind("SafeArea/+ScoreBoard2/Board/+BlueScore", &LudoPanel::BlueScore)
                                                        .Bind("SafeArea/+Exit", &LudoPanel::Exit_Image)
                                                        .Bind("SafeArea/+Exit", &LudoPanel::Exit_CircelExit)
                                                        .Bind("Turn/+BlueTurn", &LudoPanel::BlueTurn_Image)
                                                        .Bind("Turn/+BlueTurn", &LudoPanel::BlueTurn_Fade)
                                                        .Bind("Turn/+RedTurn", &LudoPanel::RedTurn_Image)
                                                        .Bind("Turn/+RedTurn", &LudoPanel::RedTurn_Fade);
    const bool bound = table.Apply(Owner(), *this);
    // This has to follow Apply, which fills the references handed over here; before it they would
    // still be empty.
    m_Turns.Bind(Background, RedTurn_Fade, BlueTurn_Fade, BotTurn_Fade);
    return bound;
}

void LudoPanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    // The pool must be there before LudoRoadGrid::Init asks for its tiles under the same name,
    // otherwise the grid comes out without them.
    AddTemplatePool(LudoRoadGrid::kPoolName, kItemTemplate);
}

void LudoPanel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    // Takes away the pool that OnUIInit added, under the same name. The manager itself may already
    // be gone, hence the null check.
    if (fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S()) pools->RemovePool(LudoRoadGrid::kPoolName, false);
}

// The order matters: the base class takes the arguments first, the board is initialised with this
// panel, InitView picks the controls by the inherited gameModel, and only then does a game start
// on the prepared board.
void LudoPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    if (LudoBoard* board = GameBoard_LudoBoard.Get()) board->Init(*this);
    InitView();
    CreateGame();
}

void LudoPanel::InitView() {
    // Any other mode leaves the visibility of the controls as it was.
    if (gameModel != hub::GameModel::Bot && gameModel != hub::GameModel::Friend) return;
    const bool bot = gameModel == hub::GameModel::Bot;
    // The two groups are exact opposites, so one flag decides both: in Bot mode these three show
    // and the next two hide, in Friend mode the reverse.
    Show(ScoreBoard.Get(), bot), Show(Back.Get(), bot), Show(Reset.Get(), bot);
    Show(ScoreBoard2.Get(), !bot), Show(Exit_CircelExit.Get(), !bot);
}

void LudoPanel::CreateGame() {
    if (LudoBoard* board = GameBoard_LudoBoard.Get()) board->CreateGame();
}

// Every subscription made here has its counterpart in RemoveEvents; a handler added to one must be
// added to the other, or it stays subscribed after the panel has let go of its events.
void LudoPanel::InitEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &LudoPanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &LudoPanel::OnResetClick));
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) exit->OnExit.AddUnique(engine::BindDelegate<void()>(this, &LudoPanel::OnExitClick));
    if (LudoBoard* board = GameBoard_LudoBoard.Get()) {
        // The board does not touch the score labels or banners itself; it reports through these
        // three delegates and the panel does the display.
        board->UpdateTurn.AddUnique(engine::BindDelegate<void(bool, bool)>(this, &LudoPanel::UpdateTurn));
        board->UpdateScore.AddUnique(engine::BindDelegate<void(int, int)>(this, &LudoPanel::UpdateScore));
        board->ShowRecoveryGame.AddUnique(engine::BindDelegate<void()>(this, &LudoPanel::ShowRecoveryGame));
    }
    Bus().Register(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &LudoPanel::OnPlayAgainEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &LudoPanel::OnToHomeEvent));
    Bus().Register(hub::GameEvent::ReStart, fw::OnEvent::Bind(this, &LudoPanel::OnReStartEvent));
    Bus().Register(hub::GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &LudoPanel::OnNewPuzzleEvent));
    Bus().Register(hub::GameEvent::ContinueGame, fw::OnEvent::Bind(this, &LudoPanel::OnContinueGameEvent));
}

// Each delegate is built again from the same object and method as in InitEvents, since that pair
// is what identifies the subscription to take out. The null checks let it run when a child was not
// bound.
void LudoPanel::RemoveEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &LudoPanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &LudoPanel::OnResetClick));
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) exit->OnExit.Remove(engine::BindDelegate<void()>(this, &LudoPanel::OnExitClick));
    if (LudoBoard* board = GameBoard_LudoBoard.Get()) {
        board->UpdateTurn.Remove(engine::BindDelegate<void(bool, bool)>(this, &LudoPanel::UpdateTurn));
        board->UpdateScore.Remove(engine::BindDelegate<void(int, int)>(this, &LudoPanel::UpdateScore));
        board->ShowRecoveryGame.Remove(engine::BindDelegate<void()>(this, &LudoPanel::ShowRecoveryGame));
    }
    Bus().UnRegister(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &LudoPanel::OnPlayAgainEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &LudoPanel::OnToHomeEvent));
    Bus().UnRegister(hub::GameEvent::ReStart, fw::OnEvent::Bind(this, &LudoPanel::OnReStartEvent));
    Bus().UnRegister(hub::GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &LudoPanel::OnNewPuzzleEvent));
    Bus().UnRegister(hub::GameEvent::ContinueGame, fw::OnEvent::Bind(this, &LudoPanel::OnContinueGameEvent));
}

// Red is the You side and blue the Bot side. Both boards are written each time, and InitView
// decides which one is seen, so no mode check is needed.
void LudoPanel::UpdateScore(int redScore, int blueScore) {
    SetScore(RedScore.Get(), redScore);
    SetScore(YouScore.Get(), redScore);
    SetScore(BlueScore.Get(), blueScore);
    SetScore(BotScore.Get(), blueScore);
}

// The colours and the mode are passed with each call rather than when binding, so the values in
// force at that moment are used.
void LudoPanel::UpdateTurn(bool isRed, bool isOnly) { m_Turns.UpdateTurn(isRed, red, blue, gameModel, isOnly); }

// Only opens the dialog; a choice to go on arrives later as the ContinueGame event, which resumes
// the board.
void LudoPanel::ShowRecoveryGame() { hub::GameHelper::OpenRecoverGame(hub::GameType::Ludo); }

void LudoPanel::OnBackClick() {
    // Saving comes before leaving, while the board and its pieces are still in place.
    if (LudoBoard* board = GameBoard_LudoBoard.Get()) board->SaveGame();
    ToHome(true);
    hub::Links().LogEvent("LUDO_Gamepage_Click_Return");
}

// Leaves without saving, unlike OnBackClick. Both log the same event name, so the two ways out are
// counted together.
void LudoPanel::OnExitClick() {
    ToHome(true);
    hub::Links().LogEvent("LUDO_Gamepage_Click_Return");
}

void LudoPanel::OnResetClick() {
    const LudoBoard* board = GameBoard_LudoBoard.Get();
    // Once a game is under way the player is asked first, and the restart itself happens in
    // OnReStartEvent. An untouched game is replaced at once, with no dialog.
    if (board && board->IsGamePlayed()) {
        hub::GameHelper::OpenRestartGame(hub::GameType::Ludo);
    } else {
        CreateGame();
        ShowInterstitialAd();
    }
    // Logged on both branches, so it counts presses of the button and not restarts carried out.
    hub::Links().LogEvent("LUDO_Gamepage_Click_Restart");
}

void LudoPanel::OnPlayAgainEvent(int /*key*/, fw::EventParams /*args*/) {
    CreateGame();
    ShowInterstitialAd();
}

void LudoPanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    // Closes without saving; OnBackClick is the handler that stores the game.
    CloseSelfPanel();
    ShowInterstitialAd();
}

// The second half of OnResetClick: it does after the dialog what the other branch there does
// straight away.
void LudoPanel::OnReStartEvent(int /*key*/, fw::EventParams /*args*/) {
    CreateGame();
    ShowInterstitialAd();
}

// Starts a game as PlayAgain and ReStart do, but shows no ad.
void LudoPanel::OnNewPuzzleEvent(int /*key*/, fw::EventParams /*args*/) { CreateGame(); }

void LudoPanel::OnContinueGameEvent(int /*key*/, fw::EventParams /*args*/) {
    if (LudoBoard* board = GameBoard_LudoBoard.Get()) board->OnContinueGame();
    // The state is set to Gaming after the board has been told to go on, and also when no board is
    // bound.
    UpdateGameState(hub::GameState::Gaming);
}

}  // namespace games::ludo
