/*
 * Connects the knife duel's page to the hub and to its board. Registration makes the page and its
 * component types known; after that the page binds its children, creates the knife pool, and on
 * opening initialises the board and starts a game. PlayAgain starts another game on the same
 * board, while ToHome closes the page. The knife pool lives from OnUIInit to OnClose, so games on
 * the board must stay within that span.
 */
#include "games/arcade/knife/knife_thrower_panel.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/physics/physics_types.h"
#include "engine/render/sprite_factory.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_bind_table.h"
#include "framework/util/enum_table.h"
#include "framework/util/text_case.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"

namespace games::knife {
namespace {

using hub::Bus;

void SetScore(fw::MyTMP* label, int value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

const engine::TypeInfo& KnifeThrowerPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<KnifeThrowerPanel>("KnifeThrowerPanel", &hub::SubGameBasePanel::StaticType());
    return info;
}

// Has to run before the page is opened: the templates are built from the registered types, and the
// hub finds the page by its game type.
void RegisterKnifeThrower() {
    // The stump's and knives' colliders.
    engine::RegisterPhysicsTypes();
    // The shapes the templates name.
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::Circle(128);
    for (const engine::TypeInfo* t :
         {&KnifeThrowerPanel::StaticType(), &KnifeBoard::StaticType(), &KnifeStump::StaticType(), &KnifeDot::StaticType(),
          &Knife::StaticType(), &KnifeCountdown::StaticType(), &hub::CircelExit::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<KnifeThrowerPanel>(hub::GameType::KnifeThrower);
}

bool KnifeThrowerPanel::AutoUIInit() {
    // The table is static, so it is built on the first call and then applied to each new page. A
    // path listed twice binds two components of the same object, told apart by the type of the
    // member, such as the Image and the KnifeBoard of one child.
    static const fw::UIBindTable<KnifeThrowerPanel> table =
        fw::UIBindTable<KnifeThrowerPanel>()
            .Bind("+Background", &KnifeThrowerPanel::Background)
            .Bind("SafeArea/+KnifeBoard", &KnifeThrowerPanel::KnifeBoard_Image)
            .Bind("SafeArea/+KnifeBoard", &KnifeThrowerPanel::KnifeBoard_KnifeBoard)
            .Bind("UI/+ScoreBoard", &KnifeThrowerPanel::ScoreBoard)
            .Bind("UI/+ScoreBoard/Board/+RedScore", &KnifeThrowerPanel::RedScore)
            .Bind("UI/+ScoreBoard/Board/+BlueScore", &KnifeThrowerPanel::BlueScore)
            .Bind("UI/+Exit", &KnifeThrowerPanel::Exit_Image)
            .Bind("UI/+Exit", &KnifeThrowerPanel::Exit_CircelExit)
            .Bind("UI/+Countdown", &KnifeThrowerPanel::Countdown_Image)
            .Bind("UI/+Countdown", &KnifeThrowerPanel::Countdown_KnifeCountdown)
            .Bind("UI/+Countdown", &KnifeThrowerPanel::Countdown_CanvasGroup);
    return table.Apply(Owner(), *this);
}

void KnifeThrowerPanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    // Added before OnPanelOpen starts a game, because the stump takes its preset knives from this
    // pool by name.
    AddTemplatePool(KnifePoolName, kKnifeTemplate, kPoolMax, 0);
}

// The board is given its page before CreateGame uses it. The countdown is hidden before the game
// starts, since hiding it afterwards would also hide one that the new game had begun.
void KnifeThrowerPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    InitGame();
    if (KnifeCountdown* countdown = Countdown_KnifeCountdown.Get()) countdown->HideCountdown();
    CreateGame();
}

void KnifeThrowerPanel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    // The pool manager can already be gone when the page closes, hence the check.
    if (fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S()) pools->RemovePool(KnifePoolName, false);
}

void KnifeThrowerPanel::InitGame() {
    if (KnifeBoard* board = KnifeBoard_KnifeBoard.Get()) board->Init(*this);
}

// Runs for the first game and for each replay, so the scores return to 0 here and not in InitGame.
// Only a game against the computer logs a difficulty, in lower case.
void KnifeThrowerPanel::CreateGame() {
    UpdateScore(0, 0);
    if (KnifeBoard* board = KnifeBoard_KnifeBoard.Get()) board->CreateGame();
    if (gameModel == hub::GameModel::Friend) {
        hub::Links().LogEvent("KnifeThrower_Gamepage_Friend_Start");
    } else {
        hub::Links().LogEvent("KnifeThrower_Gamepage_Computer_Start", "difficulty", fw::ToLowerText(fw::EnumToString(difficulty)));
    }
}

void KnifeThrowerPanel::ShowCountdown() {
    if (KnifeCountdown* countdown = Countdown_KnifeCountdown.Get()) countdown->ShowCountdown();
}

// The numbers are stored as well as shown, so ShownRedScore and ShownBlueScore stay right when a
// label is not bound.
void KnifeThrowerPanel::UpdateScore(int redScore, int blueScore) {
    _redScore = redScore;
    _blueScore = blueScore;
    SetScore(RedScore.Get(), redScore);
    SetScore(BlueScore.Get(), blueScore);
}

// Each registration here needs its counterpart in RemoveEvents, or the bus would keep calling a
// closed page.
void KnifeThrowerPanel::InitEvents() {
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) {
        // AddUnique keeps a repeated call from making one exit fire twice.
        exit->OnExit.AddUnique(engine::BindDelegate<void()>(this, &KnifeThrowerPanel::OnExitClick));
    }
    Bus().Register(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &KnifeThrowerPanel::OnPlayAgainEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &KnifeThrowerPanel::OnToHomeEvent));
}

void KnifeThrowerPanel::RemoveEvents() {
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) {
        // Removal works by an equal delegate: the same object and method as in InitEvents.
        exit->OnExit.Remove(engine::BindDelegate<void()>(this, &KnifeThrowerPanel::OnExitClick));
    }
    Bus().UnRegister(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &KnifeThrowerPanel::OnPlayAgainEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &KnifeThrowerPanel::OnToHomeEvent));
}

void KnifeThrowerPanel::OnExitClick() {
    ToHome(true);
    hub::Links().LogEvent("KnifeThrower_Gamepage_Click_Return");
}

void KnifeThrowerPanel::OnPlayAgainEvent(int /*key*/, fw::EventParams /*args*/) {
    // The new game is set up before the ad is requested.
    CreateGame();
    ShowInterstitialAd();
}

void KnifeThrowerPanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    // The ad is requested through this object after the close, so the page has to outlive
    // CloseSelfPanel.
    CloseSelfPanel();
    ShowInterstitialAd();
}

}  // namespace games::knife
