/*
 * Ties a dots-and-boxes board to the hub's panel life cycle and shows what the board reports. Each
 * opening hands the panel to the board, arranges the controls for the mode and then creates the
 * game. From there the board pushes turns and scores through its two listener lists, while the
 * hub's bus brings PlayAgain, ToHome and Quit. The back button and the hold-to-exit control both
 * end in Leave, which asks first or goes home at once.
 */
#include "games/board/dotsandboxes/dots_and_boxs_panel.h"

#include <string>

#include "engine/core/field_table.h"
#include "engine/render/sprite_factory.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_bind_table.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"

namespace games::dotsandboxes {
namespace {

using hub::Bus;
using hub::Show;

// A label that was not bound is skipped, so UpdateScore can write both score boards without asking
// for the mode.
void SetScore(fw::MyTMP* label, int value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

const engine::TypeInfo& DotsAndBoxsPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<DotsAndBoxsPanel>("DotsAndBoxsPanel", &hub::SubGameBasePanel::StaticType())
            .Field("red", &DotsAndBoxsPanel::red)
            .Field("blue", &DotsAndBoxsPanel::blue);
    return info;
}

void RegisterDotsAndBoxes() {
    // The shapes the templates name: the board, the score boards, the dots and the boxes.
    engine::sprites::RoundedRect(96, 96, 24);
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::Circle(128);
    // The hold-to-exit control is the hub's; its template here needs the type too.
    for (const engine::TypeInfo* t : {&DotsAndBoxsPanel::StaticType(), &DotsAndBoxsBoard::StaticType(),
                                      &DotsAndBoxsCard::StaticType(), &DotsAndBoxsLine::StaticType(),
                                      &hub::CircelExit::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    // GetGameType returns the same GameType; the two must stay equal, since Leave passes that
    // value to the quit confirmation.
    hub::GameHelper::RegisterGamePanel<DotsAndBoxsPanel>(hub::GameType::DotsAndBoxs);
}

// The paths start at the panel's own object and must match the template's node names, the plus
// sign included. A path bound twice fills two fields from one node, as "+BotTurn" does for its
// image and its canvas group. The table holds only paths and member pointers, so one static copy
// serves every panel instance.
bool DotsAndBoxsPanel::AutoUIInit() {
    static const fw::UIBindTable<DotsAndBoxsPanel> table =
        fw::UIBindTable<DotsAndBoxsPanel>()
            .Bind("+Background", &DotsAndBoxsPanel::Background)
            .Bind("SafeArea/+Back", &DotsAndBoxsPanel::Back)
            .Bind("SafeArea/+ScoreBoard", &DotsAndBoxsPanel::ScoreBoard)
            .Bind("SafeArea/+ScoreBoard/You/+YouScore", &DotsAndBoxsPanel::YouScore)
            .Bind("SafeArea/+ScoreBoard/Bot/+BotScore", &DotsAndBoxsPanel::BotScore)
            .Bind("SafeArea/+DotsAndBoxsBoard", &DotsAndBoxsPanel::Board)
            .Bind("SafeArea/+BotTurn", &DotsAndBoxsPanel::BotTurn_Image)
            .Bind("SafeArea/+BotTurn", &DotsAndBoxsPanel::BotTurn_Fade)
            .Bind("SafeArea/+ScoreBoard2", &DotsAndBoxsPanel::ScoreBoard2)
            .Bind("SafeArea/+ScoreBoard2/Board/+RedScore", &DotsAndBoxsPanel::RedScore)
            .Bind("SafeArea/+ScoreBoard2/Board/+BlueScore", &DotsAndBoxsPanel::BlueScore)
            .Bind("SafeArea/+Exit", &DotsAndBoxsPanel::Exit_Image)
            .Bind("SafeArea/+Exit", &DotsAndBoxsPanel::Exit_CircelExit)
            .Bind("Turn/+BlueTurn", &DotsAndBoxsPanel::BlueTurn_Image)
            .Bind("Turn/+BlueTurn", &DotsAndBoxsPanel::BlueTurn_Fade)
            .Bind("Turn/+RedTurn", &DotsAndBoxsPanel::RedTurn_Image)
            .Bind("Turn/+RedTurn", &DotsAndBoxsPanel::RedTurn_Fade);
    const bool bound = table.Apply(Owner(), *this);
    // Comes after Apply, because the turn display is given the references that the table has just
    // filled.
    m_Turns.Bind(Background, RedTurn_Fade, BlueTurn_Fade, BotTurn_Fade);
    return bound;
}

void DotsAndBoxsPanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    // Both pools go under the board's own constants, and OnClose removes them by the same names,
    // so a renamed pool needs no change here.
    AddTemplatePool(DotsAndBoxsBoard::kCardPool, kCardTemplate);
    AddTemplatePool(DotsAndBoxsBoard::kLinePool, kLineTemplate);
}

void DotsAndBoxsPanel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    // The pools live in the shared manager and not in the panel, so they have to be taken out by
    // name. The manager may be absent, in which case there is nothing to remove.
    if (fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S()) {
        pools->RemovePool(DotsAndBoxsBoard::kCardPool, false);
        pools->RemovePool(DotsAndBoxsBoard::kLinePool, false);
    }
}

// The base goes first with the arguments, which carry the mode that InitView branches on. InitGame
// must come before CreateGame, so that the board has its panel when the game starts.
void DotsAndBoxsPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    if (DotsAndBoxsBoard* board = Board.Get()) board->InitGame(*this);
    InitView();
    if (DotsAndBoxsBoard* board = Board.Get()) board->CreateGame();
}

// Each branch sets all four nodes, the hidden ones too, so the result does not depend on what the
// template had switched on. A mode other than Bot or Friend leaves them as they are.
void DotsAndBoxsPanel::InitView() {
    if (gameModel == hub::GameModel::Bot) {
        Show(ScoreBoard.Get(), true), Show(Back.Get(), true);
        Show(ScoreBoard2.Get(), false), Show(Exit_CircelExit.Get(), false);
    } else if (gameModel == hub::GameModel::Friend) {
        Show(ScoreBoard2.Get(), true), Show(Exit_CircelExit.Get(), true);
        Show(ScoreBoard.Get(), false), Show(Back.Get(), false);
    }
}

// AddUnique keeps a repeated call from adding a listener twice, which would run Leave or a score
// update two times for one event.
void DotsAndBoxsPanel::InitEvents() {
    if (fw::MyButton* back = Back.Get()) back->onClick.AddUnique(engine::BindDelegate<void()>(this, &DotsAndBoxsPanel::OnBackClick));
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) {
        exit->OnExit.AddUnique(engine::BindDelegate<void()>(this, &DotsAndBoxsPanel::OnExitClick));
    }
    if (DotsAndBoxsBoard* board = Board.Get()) {
        board->UpdateTurn.AddUnique(engine::BindDelegate<void(bool)>(this, &DotsAndBoxsPanel::UpdateTurn));
        board->UpdateScore.AddUnique(engine::BindDelegate<void(int, int)>(this, &DotsAndBoxsPanel::UpdateScore));
    }
    Bus().Register(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &DotsAndBoxsPanel::OnPlayAgainEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &DotsAndBoxsPanel::OnToHomeEvent));
    Bus().Register(hub::GameEvent::Quit, fw::OnEvent::Bind(this, &DotsAndBoxsPanel::OnQuitEvent));
}

// Mirrors InitEvents entry for entry. Each delegate is built anew from the same object and method
// and is matched by that pair, so a listener added there needs its counterpart here with exactly
// the same method.
void DotsAndBoxsPanel::RemoveEvents() {
    if (fw::MyButton* back = Back.Get()) back->onClick.Remove(engine::BindDelegate<void()>(this, &DotsAndBoxsPanel::OnBackClick));
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) {
        exit->OnExit.Remove(engine::BindDelegate<void()>(this, &DotsAndBoxsPanel::OnExitClick));
    }
    if (DotsAndBoxsBoard* board = Board.Get()) {
        board->UpdateTurn.Remove(engine::BindDelegate<void(bool)>(this, &DotsAndBoxsPanel::UpdateTurn));
        board->UpdateScore.Remove(engine::BindDelegate<void(int, int)>(this, &DotsAndBoxsPanel::UpdateScore));
    }
    Bus().UnRegister(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &DotsAndBoxsPanel::OnPlayAgainEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &DotsAndBoxsPanel::OnToHomeEvent));
    Bus().UnRegister(hub::GameEvent::Quit, fw::OnEvent::Bind(this, &DotsAndBoxsPanel::OnQuitEvent));
}

void DotsAndBoxsPanel::OnPlayAgainEvent(int /*key*/, fw::EventParams /*args*/) {
    if (DotsAndBoxsBoard* board = Board.Get()) board->CreateGame();
    ShowInterstitialAd();
}

void DotsAndBoxsPanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    CloseSelfPanel();
    ShowInterstitialAd();
}

void DotsAndBoxsPanel::OnQuitEvent(int /*key*/, fw::EventParams /*args*/) { ToHome(true); }

// With no board there is nothing to confirm and the panel goes home directly. A confirmed quit
// comes back as the Quit event, and OnQuitEvent makes the same ToHome(true) call. The click is
// logged in both cases, so the log also counts players who then decline.
void DotsAndBoxsPanel::Leave() {
    const DotsAndBoxsBoard* board = Board.Get();
    if (board && board->NeedConfirm()) {
        hub::GameHelper::ShowConfirmQuit(GetGameType());
    } else {
        ToHome(true);
    }
    hub::Links().LogEvent("DotsAndBoxes_Gamepage_Click_Return");
}

void DotsAndBoxsPanel::OnBackClick() { Leave(); }

void DotsAndBoxsPanel::OnExitClick() { Leave(); }

// In mode Bot red is the player and blue the bot, so each value goes to two labels. Scores of 3
// and 5 put 3 into RedScore and YouScore and 5 into BlueScore and BotScore; InitView decides which
// pair is visible.
void DotsAndBoxsPanel::UpdateScore(int redScore, int blueScore) {
    SetScore(RedScore.Get(), redScore);
    SetScore(YouScore.Get(), redScore);
    SetScore(BlueScore.Get(), blueScore);
    SetScore(BotScore.Get(), blueScore);
}

// Blue can be a second player or the bot, so its call also passes the mode; red's call needs the
// colour alone.
void DotsAndBoxsPanel::UpdateTurn(bool isRed) {
    if (isRed) {
        m_Turns.UpdateToRedTurn(red);
    } else {
        m_Turns.UpdateToBlueTurn(blue, gameModel);
    }
}

}  // namespace games::dotsandboxes
