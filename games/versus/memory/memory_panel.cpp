/*
 * Connects one memory board to its screen. Opening the panel prepares the board, shows the
 * controls for the mode and deals; after that the board reports scores and turns through its
 * delegates, and this code only displays them. The result dialog is heard over the event bus
 * instead, and a replay goes through the same deal as the first game. Whatever InitEvents
 * subscribes, RemoveEvents must take off again.
 */
#include "games/versus/memory/memory_panel.h"

#include <string>

#include "engine/core/field_table.h"
#include "engine/render/sprite_factory.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_bind_table.h"
#include "games/versus/memory/memory_helper.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"

namespace games::memory {
namespace {

using hub::Bus;
using hub::Show;

// A label that was not bound is skipped, so UpdateScore can write to both score boards without
// checking the mode.
void SetScore(fw::MyTMP* label, int value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

// Built once, on the first call. The two colours are listed by name so that template data can
// replace the defaults in the class.
const engine::TypeInfo& MemoryPanel::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<MemoryPanel>("MemoryPanel", &hub::SubGameBasePanel::StaticType())
                                             .Field("red", &MemoryPanel::red)
                                             .Field("blue", &MemoryPanel::blue);
    return info;
}

void RegisterMemory() {
    // The shapes the templates name: the cards, the score boards, the buttons.
    engine::sprites::RoundedRect(96, 96, 24);
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::Circle(128);
    // The hold-to-exit control is the hub's; its template here needs the type too.
    for (const engine::TypeInfo* t : {&MemoryPanel::StaticType(), &MemoryBoard::StaticType(), &MemoryCard::StaticType(),
                                      &hub::CircelExit::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<MemoryPanel>(hub::GameType::Memory);
}

bool MemoryPanel::AutoUIInit() {
    // The table holds member pointers and no object, so one static copy serves each new panel. A
    // path that appears twice fills two members from the same node, one per component type, such
    // as the image and the canvas group of a turn banner.
    static const fw::UIBindTable<MemoryPanel> table =
        fw::UIBindTable<MemoryPanel>()
            .Bind("+Background", &MemoryPanel::Background)
            .Bind("SafeArea/Content/+GameBoard", &MemoryPanel::GameBoard)
            .Bind("SafeArea/+Back", &MemoryPanel::Back)
            .Bind("SafeArea/+ScoreBoard", &MemoryPanel::ScoreBoard)
            .Bind("SafeArea/+ScoreBoard/You/+YouScore", &MemoryPanel::YouScore)
            .Bind("SafeArea/+ScoreBoard/Bot/+BotScore", &MemoryPanel::BotScore)
            .Bind("SafeArea/+BotTurn", &MemoryPanel::BotTurn_Image)
            .Bind("SafeArea/+BotTurn", &MemoryPanel::BotTurn_Fade)
            .Bind("SafeArea/+ScoreBoard2", &MemoryPanel::ScoreBoard2)
            .Bind("SafeArea/+ScoreBoard2/Board/+RedScore", &MemoryPanel::RedScore)
            .Bind("SafeArea/+ScoreBoard2/Board/+BlueScore", &MemoryPanel::BlueScore)
            .Bind("SafeArea/+Exit", &MemoryPanel::Exit_Image)
            .Bind("SafeArea/+Exit", &MemoryPanel::Exit_CircelExit)
            .Bind("Turn/+BlueTurn", &MemoryPanel::BlueTurn_Image)
            .Bind("Turn/+BlueTurn", &MemoryPanel::BlueTurn_Fade)
            .Bind("Turn/+RedTurn", &MemoryPanel::RedTurn_Image)
            .Bind("Turn/+RedTurn", &MemoryPanel::RedTurn_Fade);
    const bool bound = table.Apply(Owner(), *this);
    // Must follow Apply, which fills the references passed here. The banners go in as red, blue,
    // bot; swapping them would show the wrong side's turn.
    m_Turns.Bind(Background, RedTurn_Fade, BlueTurn_Fade, BotTurn_Fade);
    return bound;
}

void MemoryPanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    AddTemplatePool(MemoryBoard::kPoolName, kCardTemplate);
}

void MemoryPanel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    // The pool is removed by the name OnUIInit added it under. The manager can already be gone at
    // shutdown, hence the null test.
    if (fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S()) pools->RemovePool(MemoryBoard::kPoolName, false);
}

void MemoryPanel::OnPanelOpen(const fw::PanelArgs& args) {
    // The base handles the arguments first, because the steps below read gameModel and difficulty.
    // The board is then initialised before CreateGame asks it to deal.
    hub::SubGameBasePanel::OnPanelOpen(args);
    InitGame();
    InitView();
    CreateGame();
}

void MemoryPanel::InitGame() {
    if (MemoryBoard* board = GameBoard.Get()) board->Init(*this);
}

// Each mode shows its own pair of controls and hides the other's. A mode that is neither Bot nor
// Friend leaves the template's visibility as it is.
void MemoryPanel::InitView() {
    if (gameModel == hub::GameModel::Bot) {
        Show(ScoreBoard.Get(), true), Show(Back.Get(), true);
        Show(ScoreBoard2.Get(), false), Show(Exit_CircelExit.Get(), false);
    } else if (gameModel == hub::GameModel::Friend) {
        Show(ScoreBoard2.Get(), true), Show(Exit_CircelExit.Get(), true);
        Show(ScoreBoard.Get(), false), Show(Back.Get(), false);
    }
}

// Shared by the first deal and PlayAgain, so a replay on the same difficulty and mode gets the
// same rows.
void MemoryPanel::CreateGame() {
    UpdateScore(0, 0);
    if (MemoryBoard* board = GameBoard.Get()) board->CreateGame(MemoryHelper::GetCardMap(difficulty, gameModel));
}

// AddUnique keeps a repeated call from subscribing the board and button handlers twice, which
// would run each of them twice per event.
void MemoryPanel::InitEvents() {
    if (fw::MyButton* back = Back.Get()) back->onClick.AddUnique(engine::BindDelegate<void()>(this, &MemoryPanel::OnBackClick));
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) {
        exit->OnExit.AddUnique(engine::BindDelegate<void()>(this, &MemoryPanel::OnExitClick));
    }
    if (MemoryBoard* board = GameBoard.Get()) {
        board->UpdateTurn.AddUnique(engine::BindDelegate<void(bool)>(this, &MemoryPanel::UpdateTurn));
        board->UpdateScore.AddUnique(engine::BindDelegate<void(int, int)>(this, &MemoryPanel::UpdateScore));
    }
    Bus().Register(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &MemoryPanel::OnPlayAgainEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &MemoryPanel::OnToHomeEvent));
}

// Delegates are matched by object and method, so each pair here must be the one given in
// InitEvents. A handler left behind would still point at this panel after it is gone.
void MemoryPanel::RemoveEvents() {
    if (fw::MyButton* back = Back.Get()) back->onClick.Remove(engine::BindDelegate<void()>(this, &MemoryPanel::OnBackClick));
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) {
        exit->OnExit.Remove(engine::BindDelegate<void()>(this, &MemoryPanel::OnExitClick));
    }
    if (MemoryBoard* board = GameBoard.Get()) {
        board->UpdateTurn.Remove(engine::BindDelegate<void(bool)>(this, &MemoryPanel::UpdateTurn));
        board->UpdateScore.Remove(engine::BindDelegate<void(int, int)>(this, &MemoryPanel::UpdateScore));
    }
    Bus().UnRegister(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &MemoryPanel::OnPlayAgainEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &MemoryPanel::OnToHomeEvent));
}

void MemoryPanel::OnPlayAgainEvent(int /*key*/, fw::EventParams /*args*/) {
    // The new game is dealt before the ad is requested, so the finished board is already replaced
    // by then.
    CreateGame();
    ShowInterstitialAd();
}

void MemoryPanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    CloseSelfPanel();
    ShowInterstitialAd();
}

void MemoryPanel::OnBackClick() {
    ToHome(true);
    hub::Links().LogEvent("Memory_Gamepage_Click_Return");
}

void MemoryPanel::OnExitClick() {
    ToHome(true);
    hub::Links().LogEvent("Memory_Gamepage_Click_Return");
}

// r belongs to red or You, b to blue or Bot. UpdateScore(3, 2) writes 3 to RedScore and YouScore
// and 2 to the other two, whichever board is visible.
void MemoryPanel::UpdateScore(int r, int b) {
    SetScore(BlueScore.Get(), b);
    SetScore(RedScore.Get(), r);
    SetScore(YouScore.Get(), r);
    SetScore(BotScore.Get(), b);
}

void MemoryPanel::UpdateTurn(bool redTurn) {
    if (redTurn) {
        m_Turns.UpdateToRedTurn(red);
    } else {
        // The mode goes along because the blue side is the computer in Bot mode and a second
        // person in Friend mode; red needs no such choice.
        m_Turns.UpdateToBlueTurn(blue, gameModel);
    }
}

}  // namespace games::memory
