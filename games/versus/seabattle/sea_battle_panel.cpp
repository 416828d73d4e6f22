/*
 * Connects the hub's panel life cycle to the sea battle controller held in Content. Building the
 * UI binds the children and adds the cell pool, opening hands the panel to the controller and
 * starts a delayed first game, and closing removes the pool. Against the computer the controller
 * starts by itself; between friends each player's ready screen must be confirmed first, red's
 * being shown by this panel and blue's when the controller asks for it. In return the controller
 * reports scores and turns, and hub events bring the replies of the result and quit dialogs.
 */
#include "games/versus/seabattle/sea_battle_panel.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/field_table.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite_factory.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/ui_bind_table.h"
#include "framework/util/enum_table.h"
#include "framework/util/text_case.h"
#include "games/versus/seabattle/sea_battle_grid.h"
#include "games/versus/seabattle/sea_battle_item.h"
#include "games/versus/seabattle/sea_battle_sprites.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"

namespace games::seabattle {
namespace {

using hub::Bus;
using hub::Show;

void SetScore(fw::MyTMP* label, int value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

const engine::TypeInfo& SeaBattlePanel::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SeaBattlePanel>("SeaBattlePanel", &hub::SubGameBasePanel::StaticType())
                                             .Field("normal", &SeaBattlePanel::normal)
                                             .Field("red", &SeaBattlePanel::red)
                                             .Field("blue", &SeaBattlePanel::blue);
    return info;
}

// Has to run before the game can be opened, since it registers both the component types and the
// panel itself.
void RegisterSeaBattle() {
    // The shapes the templates name, and the ships' pictures.
    engine::sprites::RoundedRect(96, 96, 24);
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::Circle(128);
    engine::sprites::Ring(128, 16);
    // The fleet holds size 3 twice, so these are 5 * 3 = 15 calls for 12 different pairs of size
    // and look.
    for (int size : kFleetSizes) {
        for (ShipLook look : {ShipLook::Normal, ShipLook::Grey, ShipLook::White}) ShipSprite(size, look);
    }
    for (const engine::TypeInfo* t :
         {&SeaBattlePanel::StaticType(), &SeaBattleGameMgr::StaticType(), &SeaBattleBoard::StaticType(),
          &SeaBattleGrid::StaticType(), &SeaBattleItem::StaticType(), &SeaBattleShip::StaticType(),
          &SeaBattleSmallShip::StaticType(), &hub::CircelExit::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<SeaBattlePanel>(hub::GameType::SeaBattle);
}

bool SeaBattlePanel::AutoUIInit() {
    // The table holds only paths and member pointers, no panel, so one static copy serves each
    // panel built later. A path listed twice fills two fields from one node, for instance its
    // Image and its CanvasGroup.
    static const fw::UIBindTable<SeaBattlePanel> table =
        fw::UIBindTable<SeaBattlePanel>()
            .Bind("+Background", &SeaBattlePanel::Background)
            .Bind("SafeArea/+Content", &SeaBattlePanel::Content)
            .Bind("+GameUI/+ScoreBoard", &SeaBattlePanel::ScoreBoard)
            .Bind("+GameUI/+ScoreBoard/Board/+RedScore", &SeaBattlePanel::RedScore)
            .Bind("+GameUI/+ScoreBoard/Board/+BlueScore", &SeaBattlePanel::BlueScore)
            .Bind("+GameUI/+BotTurn", &SeaBattlePanel::BotTurn_Image)
            .Bind("+GameUI/+BotTurn", &SeaBattlePanel::BotTurn_Fade)
            .Bind("+GameUI/+Exit", &SeaBattlePanel::Exit_Image)
            .Bind("+GameUI/+Exit", &SeaBattlePanel::Exit_CircelExit)
            .Bind("+GameUI/+BlueTurn", &SeaBattlePanel::BlueTurn_Image)
            .Bind("+GameUI/+BlueTurn", &SeaBattlePanel::BlueTurn_Fade)
            .Bind("+GameUI/+RedTurn", &SeaBattlePanel::RedTurn_Image)
            .Bind("+GameUI/+RedTurn", &SeaBattlePanel::RedTurn_Fade)
            .Bind("+GameUI/+RedReday", &SeaBattlePanel::RedReday_Image)
            .Bind("+GameUI/+RedReday", &SeaBattlePanel::RedReday_Fade)
            .Bind("+GameUI/+RedReday/Card/+RedReadyOK", &SeaBattlePanel::RedReadyOK)
            .Bind("+GameUI/+BlueReday", &SeaBattlePanel::BlueReday_Image)
            .Bind("+GameUI/+BlueReday", &SeaBattlePanel::BlueReday_Fade)
            .Bind("+GameUI/+BlueReday/Card/+BlueReadyOK", &SeaBattlePanel::BlueReadyOK);
    const bool bound = table.Apply(Owner(), *this);
    // The turn display takes the references that Apply has just filled, so it must be bound after
    // it.
    m_Turns.Bind(Background, RedTurn_Fade, BlueTurn_Fade, BotTurn_Fade);
    return bound;
}

void SeaBattlePanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    engine::GetScreen().SetMultiTouchEnabled(false);
    // The pool must exist before a SeaBattleGrid::Init asks for its cells under this name.
    AddTemplatePool(SeaBattleGrid::kPoolName, kItemTemplate);
}

void SeaBattlePanel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    // Undoes the AddTemplatePool of OnUIInit, as the next opening builds a new panel and adds the
    // pool again. The manager itself may be gone, hence the check.
    if (fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S()) pools->RemovePool(SeaBattleGrid::kPoolName, false);
}

void SeaBattlePanel::OnPanelOpen(const fw::PanelArgs& args) {
    // The arguments go only to the base class, so it runs first; CreateGame later depends on the
    // mode and difficulty.
    hub::SubGameBasePanel::OnPanelOpen(args);
    InitGame();
    InitView();
    // The task is not awaited: opening returns while the first game is still waiting out its
    // delay.
    CreateGame().Forget();
}

void SeaBattlePanel::InitGame() {
    // The controller gets the panel itself, through which it later reports scores, turns and the
    // change of player.
    if (SeaBattleGameMgr* mgr = Content.Get()) mgr->Init(*this);
}

void SeaBattlePanel::InitView() {
    ShowReady(RedReday_Fade.Get(), false);
    ShowReady(BlueReday_Fade.Get(), false);
    Show(ScoreBoard.Get(), false);
}

void SeaBattlePanel::ShowReady(engine::CanvasGroup* screen, bool on) {
    if (!screen) return;
    screen->Owner().SetActive(on);
    // Hiding takes effect at once; only showing is animated.
    if (!on) return;
    // A screen shown before still has alpha 1, so without this the fade to 1 would not be seen.
    screen->SetAlpha(0);
    fw::TweenKit::DoFade(*screen, 1, kReadyFade);
}

// Prepares the board at once, then waits kFirstGameDelay (1 s) before play begins.
engine::Task<> SeaBattlePanel::CreateGame() {
    if (SeaBattleGameMgr* mgr = Content.Get()) mgr->InitGame();
    if (engine::Image* bg = Background.Get()) bg->SetColor(normal);
    co_await engine::Delay(kFirstGameDelay);
    if (gameModel == hub::GameModel::Bot) {
        // Content is read again after the wait, because the controller may have gone in the
        // meantime.
        if (SeaBattleGameMgr* mgr = Content.Get()) mgr->CreateGame();
        hub::Links().LogEvent("SeaBattle_Gamepage_Computer_Start", "difficulty", fw::ToLowerText(fw::EnumToString(difficulty)));
    } else {
        // With two players nothing more starts here: the game goes on from OnRedReadyOKClick, so
        // that red can take the device first.
        ShowReady(RedReday_Fade.Get(), true);
        hub::Links().LogEvent("SeaBattle_Gamepage_Friend_Start");
    }
}

void SeaBattlePanel::OnRedReadyOKClick() {
    ShowReady(RedReday_Fade.Get(), false);
    if (SeaBattleGameMgr* mgr = Content.Get()) mgr->ShowRedRedyMode();
}

void SeaBattlePanel::OnBlueReadyOKClick() {
    ShowReady(BlueReday_Fade.Get(), false);
    if (SeaBattleGameMgr* mgr = Content.Get()) mgr->ShowBlueReadyMode();
}

// Called by the controller when it is blue's turn to get ready; OnBlueReadyOKClick then hands
// control back to it.
void SeaBattlePanel::ShowNextPlayReadyMode() { ShowReady(BlueReday_Fade.Get(), true); }

void SeaBattlePanel::InitEvents() {
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) {
        // AddUnique keeps a repeated InitEvents from making one press count twice.
        exit->OnExit.AddUnique(engine::BindDelegate<void()>(this, &SeaBattlePanel::OnExitClick));
    }
    if (fw::MyButton* ok = RedReadyOK.Get()) ok->onClick.AddUnique(engine::BindDelegate<void()>(this, &SeaBattlePanel::OnRedReadyOKClick));
    if (fw::MyButton* ok = BlueReadyOK.Get()) {
        ok->onClick.AddUnique(engine::BindDelegate<void()>(this, &SeaBattlePanel::OnBlueReadyOKClick));
    }
    Bus().Register(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &SeaBattlePanel::OnPlayAgainEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &SeaBattlePanel::OnToHomeEvent));
    Bus().Register(hub::GameEvent::Quit, fw::OnEvent::Bind(this, &SeaBattlePanel::OnQuitEvent));
}

// Each binding must name the same object and method as in InitEvents. A bus event registered there
// needs its counterpart here, or the bus would keep a handler to a closed panel.
void SeaBattlePanel::RemoveEvents() {
    Bus().UnRegister(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &SeaBattlePanel::OnPlayAgainEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &SeaBattlePanel::OnToHomeEvent));
    Bus().UnRegister(hub::GameEvent::Quit, fw::OnEvent::Bind(this, &SeaBattlePanel::OnQuitEvent));
}

void SeaBattlePanel::OnPlayAgainEvent(int /*key*/, fw::EventParams /*args*/) {
    // The last turn left its colour on the background, so it goes back to the neutral one.
    if (engine::Image* bg = Background.Get()) bg->SetColor(normal);
    if (SeaBattleGameMgr* mgr = Content.Get()) {
        // The old game is cleared before the new one is created on the same boards. Both modes go
        // straight to CreateGame, without the opening delay or red's ready screen.
        mgr->ResetGame();
        mgr->CreateGame();
    }
    // As at the first opening, the scores stay hidden until the controller calls
    // ShowGameScoreBoard.
    Show(ScoreBoard.Get(), false);
    ShowInterstitialAd();
}

void SeaBattlePanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    CloseSelfPanel();
    ShowInterstitialAd();
}

// Reached when the quit is confirmed; it leaves the same way as an exit without a moved ship, and
// unlike OnToHomeEvent it asks for no ad here.
void SeaBattlePanel::OnQuitEvent(int /*key*/, fw::EventParams /*args*/) { ToHome(true); }

void SeaBattlePanel::OnExitClick() {
    const SeaBattleGameMgr* mgr = Content.Get();
    // A missing controller counts as nothing moved, so the player can still leave, without being
    // asked.
    if (mgr && mgr->UserMoved()) {
        hub::GameHelper::ShowConfirmQuit(GetGameType());
    } else {
        ToHome(true);
    }
    // Logged for each use of the exit control, so the count includes players who then decline to
    // quit.
    hub::Links().LogEvent(gameModel == hub::GameModel::Bot ? "SeaBattle_Gamepage_Click_Exit"
                                                           : "SeaBattle_Gamepage_Friend_Click_Exit");
}

void SeaBattlePanel::UpdateScore(int r, int b) {
    SetScore(RedScore.Get(), r);
    SetScore(BlueScore.Get(), b);
}

void SeaBattlePanel::UpdateTurn(bool redTurn) {
    if (redTurn) {
        m_Turns.UpdateToRedTurn(red);
    } else {
        // Blue's side may be the computer, so the display also needs the mode to pick between the
        // blue and the bot banner; red is a person in both modes.
        m_Turns.UpdateToBlueTurn(blue, gameModel);
    }
}

void SeaBattlePanel::ShowGameScoreBoard() { Show(ScoreBoard.Get(), true); }

}  // namespace games::seabattle
