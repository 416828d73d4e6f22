/*
 * Runs four in a row inside the hub's panel life cycle. Building the UI sets the gravity and adds
 * the disc pool; each opening then gives the board its panel, arranges the controls and creates a
 * game. The board handles touches, discs and the result itself and reports only turns to this
 * panel. PlayAgain enters again at CreateGame, so the board keeps its panel and layout from round
 * to round.
 */
#include "games/board/fourinrow/game_4_in_row_panel.h"

#include <string>

#include "engine/core/field_table.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_factory.h"
#include "engine/resources/asset.h"
#include "engine/resources/template.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/panel_template_source.h"
#include "framework/ui/ui_bind_table.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"

namespace games::fourinrow {
namespace {

using hub::Bus;
using hub::Show;

// The pool keeps at most this many idle discs and makes this many at once.
constexpr int kPoolMax = 100;
constexpr int kPoolInit = 10;

}  // namespace

const engine::TypeInfo& Game4InRowPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<Game4InRowPanel>("Game4InRowPanel", &hub::SubGameBasePanel::StaticType())
            .Field("red", &Game4InRowPanel::red)
            .Field("blue", &Game4InRowPanel::blue);
    return info;
}

void RegisterFourInRow() {
    // The board's shapes: the frame, the holes and the highlights (the discs are PNG sprites).
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::Circle(128);
    for (const engine::TypeInfo* t : {&Game4InRowPanel::StaticType(), &InRowBoard::StaticType(), &InRowDot::StaticType(),
                                      &InRowTouch::StaticType(), &hub::CircelExit::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<Game4InRowPanel>(hub::GameType::Game4InRow);
}

// Nodes such as "+Exit" appear twice because two components of one node are bound, here the image
// and the hold-to-exit control. A renamed template node has to be renamed here as well.
bool Game4InRowPanel::AutoUIInit() {
    static const fw::UIBindTable<Game4InRowPanel> table =
        fw::UIBindTable<Game4InRowPanel>()
            .Bind("+Background", &Game4InRowPanel::Background)
            .Bind("SafeArea/+Back", &Game4InRowPanel::Back)
            .Bind("SafeArea/Content/+GameBoard", &Game4InRowPanel::GameBoard)
            .Bind("SafeArea/+BotTurn", &Game4InRowPanel::BotTurn_Image)
            .Bind("SafeArea/+BotTurn", &Game4InRowPanel::BotTurn_Fade)
            .Bind("SafeArea/+Exit", &Game4InRowPanel::Exit_Image)
            .Bind("SafeArea/+Exit", &Game4InRowPanel::Exit_CircelExit)
            .Bind("Turn/+BlueTurn", &Game4InRowPanel::BlueTurn_Image)
            .Bind("Turn/+BlueTurn", &Game4InRowPanel::BlueTurn_Fade)
            .Bind("Turn/+RedTurn", &Game4InRowPanel::RedTurn_Image)
            .Bind("Turn/+RedTurn", &Game4InRowPanel::RedTurn_Fade);
    const bool bound = table.Apply(Owner(), *this);
    // The display takes its references from the fields, so they must have been filled by Apply
    // before this call.
    m_Turns.Bind(Background, RedTurn_Fade, BlueTurn_Fade, BotTurn_Fade);
    return bound;
}

// Without the template no pool is added and the panel still opens. The board's CreateDot then logs
// its own error, and with no disc in hand the board ignores touches.
void Game4InRowPanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    // The pull goes right and down in equal parts. Down moves discs along the columns of the
    // upright board of mode Bot; right does so on the board of mode Friend, whose turn by 90
    // degrees puts its bottom edge on the right.
    engine::Physics2D::SetGravity(kGravity);
    const engine::AssetPtr asset = LoadPageRes(fw::PanelTemplateResName(kDotTemplate));
    if (!asset || asset->kind != engine::AssetKind::Template || !asset->prototype) {
        engine::log::Error("Game4InRowPanel: no template \"{}\": no discs", kDotTemplate);
        return;
    }
    // The pool copies a dormant original kept under this panel, so it goes when the panel goes.
    engine::SceneObject& holder = engine::SceneObject::Create("DotTemplate", &Owner());
    // Switched off before the original is made below it, so the original is never active in the
    // scene and does not show up as a stray disc.
    holder.SetActive(false);
    engine::SceneObject* original = asset->prototype->Instantiate(&holder, false);
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    if (original && pools) pools->AddPool(InRowBoard::kInRowItemPool, original, kPoolMax, kPoolInit);
}

// Removes the pool by the name the board allocates from; the original it copied is a child of this
// panel and needs no step of its own.
void Game4InRowPanel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    if (fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S()) pools->RemovePool(InRowBoard::kInRowItemPool, false);
}

// InitGame has to precede CreateGame: the board reads the mode, the difficulty and the game state
// through the panel it is given there.
void Game4InRowPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    InitGame();
    InitView();
    CreateGame();
}

void Game4InRowPanel::InitGame() {
    if (InRowBoard* board = GameBoard.Get()) board->Init(*this);
}

// Shows one way out and hides the other. A mode that is neither Friend nor Bot changes nothing.
void Game4InRowPanel::InitView() {
    if (gameModel == hub::GameModel::Friend) {
        Show(Exit_CircelExit.Get(), true);
        Show(Back.Get(), false);
    } else if (gameModel == hub::GameModel::Bot) {
        Show(Back.Get(), true);
        Show(Exit_CircelExit.Get(), false);
    }
}

// Also serves PlayAgain. The board cancels the pending steps of the previous game and recycles its
// discs, so nothing has to be cleared here first.
void Game4InRowPanel::CreateGame() {
    if (InRowBoard* board = GameBoard.Get()) board->CreateGame();
}

// The AddUnique calls can be repeated without doubling a listener. The board's turn listener must
// be in place before the first turn is announced, which happens a delay after CreateGame.
void Game4InRowPanel::InitEvents() {
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) exit->OnExit.AddUnique(engine::BindDelegate<void()>(this, &Game4InRowPanel::OnExit));
    if (fw::MyButton* back = Back.Get()) back->onClick.AddUnique(engine::BindDelegate<void()>(this, &Game4InRowPanel::OnBackClick));
    if (InRowBoard* board = GameBoard.Get()) board->UpdateTurn.AddUnique(engine::BindDelegate<void(bool)>(this, &Game4InRowPanel::UpdateTrun));
    Bus().Register(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &Game4InRowPanel::OnPlayAgainEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &Game4InRowPanel::OnToHomeEvent));
    Bus().Register(hub::GameEvent::Quit, fw::OnEvent::Bind(this, &Game4InRowPanel::OnQuitEvent));
}

void Game4InRowPanel::RemoveEvents() {
    Bus().UnRegister(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &Game4InRowPanel::OnPlayAgainEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &Game4InRowPanel::OnToHomeEvent));
    Bus().UnRegister(hub::GameEvent::Quit, fw::OnEvent::Bind(this, &Game4InRowPanel::OnQuitEvent));
}

// The new game is started before the ad is requested, so the finished board is already being
// replaced by then.
void Game4InRowPanel::OnPlayAgainEvent(int /*key*/, fw::EventParams /*args*/) {
    CreateGame();
    ShowInterstitialAd();
}

void Game4InRowPanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    CloseSelfPanel();
    ShowInterstitialAd();
}

void Game4InRowPanel::OnQuitEvent(int /*key*/, fw::EventParams /*args*/) { ToHome(true); }

// NeedConfirm decides between the hub's dialog and leaving at once; a missing board counts as
// nothing to confirm. Confirming arrives later as the Quit event, handled by OnQuitEvent. The
// click is logged whichever way is taken.
void Game4InRowPanel::Leave() {
    const InRowBoard* board = GameBoard.Get();
    if (board && board->NeedConfirm()) {
        hub::GameHelper::ShowConfirmQuit(GetGameType());
    } else {
        ToHome(true);
    }
    hub::Links().LogEvent("Row_Gamepage_Click_Return");
}

void Game4InRowPanel::OnBackClick() { Leave(); }

void Game4InRowPanel::OnExit() { Leave(); }

// The board calls this with true once a new game's first delay is over, then with the side to move
// after each drop that does not end the game.
void Game4InRowPanel::UpdateTrun(bool r) {
    if (r) {
        UpdateToRedTurn();
    } else {
        UpdateToBlueTrun();
    }
}

void Game4InRowPanel::UpdateToRedTurn() { m_Turns.UpdateToRedTurn(red); }

// The mode goes along because blue is the bot in mode Bot and a second player in mode Friend.
void Game4InRowPanel::UpdateToBlueTrun() { m_Turns.UpdateToBlueTurn(blue, gameModel); }

}  // namespace games::fourinrow
