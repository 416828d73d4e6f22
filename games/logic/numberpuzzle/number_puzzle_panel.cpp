/*
 * Connects the number puzzle's board to the hub: it binds the layout, owns the life of the tile
 * pool, and turns buttons and bus events into level starts, saves and page changes. The opening,
 * Reset, Next and New all go through CreateGame, and the board itself decides whether a saved game
 * is restored. The board reports back through SuccessShown and GameFinished, and through the
 * HasCache event, which opens the recover page. InitEvents and RemoveEvents must list the same
 * handlers.
 */
#include "games/logic/numberpuzzle/number_puzzle_panel.h"

#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "engine/render/sprite_factory.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_bind_table.h"
#include "games/logic/numberpuzzle/number_puzzle_how_to_play.h"
#include "hub/base/panel_view.h"
#include "hub/effect/effect_links.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"

namespace games::numberpuzzle {
namespace {

using hub::Bus;

}  // namespace

const engine::TypeInfo& NumberPuzzleHowToPlay::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<NumberPuzzleHowToPlay>("NumberPuzzleHowToPlay", &hub::TimelineHowToPlay::StaticType());
    return info;
}

const engine::TypeInfo& NumberPuzzlePanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<NumberPuzzlePanel>("NumberPuzzlePanel", &hub::SubGameBasePanel::StaticType())
            .Field("easy", &NumberPuzzlePanel::easy)
            .Field("medium", &NumberPuzzlePanel::medium)
            .Field("hard", &NumberPuzzlePanel::hard);
    return info;
}

// The loop registers the pooled tile and the help timeline along with the panel and the board,
// since templates refer to these types too.
void RegisterNumberPuzzle() {
    // The shapes the templates name: tiles, the board, buttons and the demonstration's finger.
    engine::sprites::RoundedRect(96, 96, 24);
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::Circle(128);
    for (const engine::TypeInfo* t : {&NumberPuzzlePanel::StaticType(), &NumberPuzzleGrid::StaticType(),
                                      &NumberPuzzleItem::StaticType(), &NumberPuzzleHowToPlay::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<NumberPuzzlePanel>(hub::GameType::NumberPuzzle);
}

// The table is a function static, built at the first call and applied to each panel after that.
// The paths must match the names in the panel's template.
bool NumberPuzzlePanel::AutoUIInit() {
    static const fw::UIBindTable<NumberPuzzlePanel> table =
        fw::UIBindTable<NumberPuzzlePanel>()
            .Bind("SafeArea/Center/+gridBg", &NumberPuzzlePanel::gridBg)
            .Bind("SafeArea/Center/+grid", &NumberPuzzlePanel::grid)
            .Bind("SafeArea/Center/+Succeed", &NumberPuzzlePanel::Succeed)
            .Bind("SafeArea/+Back", &NumberPuzzlePanel::Back)
            .Bind("SafeArea/+Reset", &NumberPuzzlePanel::Reset)
            .Bind("SafeArea/+Difficulty", &NumberPuzzlePanel::Difficulty);
    return table.Apply(Owner(), *this);
}

void NumberPuzzlePanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    // The pool has to exist before CreateGame, because GenerateGrid takes its tiles from it by
    // this name.
    AddTemplatePool(NumberPuzzleGrid::kPoolName, kItemTemplate);
    // The mark starts at scale 0, so it stays invisible until ShowSuccess grows it.
    if (engine::Image* mark = Succeed.Get()) mark->GetTransform().SetLocalScale({0, 0, 1});
}

void NumberPuzzlePanel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    // The pool manager may already be gone when the panel closes, hence the null test.
    if (fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S()) pools->RemovePool(NumberPuzzleGrid::kPoolName, false);
}

void NumberPuzzlePanel::OnPanelOpen(const fw::PanelArgs& args) {
    // The base class handles the opening arguments first, as InitView and CreateGame both read
    // `difficulty`.
    hub::SubGameBasePanel::OnPanelOpen(args);
    InitView();
    CreateGame();
}

// Text and colour are set together for the difficulty; a value outside the three cases leaves the
// label as the template made it.
void NumberPuzzlePanel::InitView() {
    fw::MyTMP* label = Difficulty.Get();
    if (!label) return;
    const auto show = [label](fw::LanguageDefine key, engine::Color color) {
        label->SetText(fw::I18NMgr::S().GetCurrentLanguageStr(key));
        label->SetColor(color);
    };
    switch (difficulty) {
    case hub::GameDifficulty::Easy: show(fw::LanguageDefine::Gamepage_Easy, easy); break;
    case hub::GameDifficulty::Medium: show(fw::LanguageDefine::Gamepage_Medium, medium); break;
    case hub::GameDifficulty::Hard: show(fw::LanguageDefine::Gamepage_Hard, hard); break;
    default: break;
    }
}

void NumberPuzzlePanel::CreateGame() {
    NumberPuzzleGrid* board = grid.Get();
    if (!board) return;
    // Init comes before StartLevel, which takes the board's edge and the saved record from the
    // difficulty stored here.
    board->Init(*this, difficulty);
    board->StartLevel();
}

// The times add up from the call: growing until 0.2 s, resting until 0.4 s, gone at 0.6 s. Earlier
// tweens are killed first so that two scale animations do not compete.
void NumberPuzzlePanel::ShowSuccess() {
    engine::Image* mark = Succeed.Get();
    if (!mark) return;
    engine::Transform& t = mark->GetTransform();
    engine::Tweens::KillTweensOf(&t);
    engine::DoScale(t, 1.0f, kSuccessSeconds).SetEase(engine::Ease::OutBack).OnComplete([this] {
        // The mark is looked up again because it may have been destroyed while it grew.
        if (engine::Image* image = Succeed.Get()) {
            engine::DoScale(image->GetTransform(), 0.0f, kSuccessSeconds).SetEase(engine::Ease::InBack).SetDelay(kSuccessSeconds);
        }
    });
}

void NumberPuzzlePanel::HandlerGameFinished() {
    hub::Links().LogEvent("Number_Gamepage_Finish", "difficulty", hub::DifficultyParam(difficulty));
}

// Handlers are added uniquely, so a second call does not make a click or an event count twice for
// the buttons and the board.
void NumberPuzzlePanel::InitEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &NumberPuzzlePanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &NumberPuzzlePanel::OnResetClick));
    if (NumberPuzzleGrid* board = grid.Get()) {
        board->SuccessShown.AddUnique(engine::BindDelegate<void()>(this, &NumberPuzzlePanel::ShowSuccess));
        board->GameFinished.AddUnique(engine::BindDelegate<void()>(this, &NumberPuzzlePanel::HandlerGameFinished));
    }
    Bus().Register(hub::GameEvent::PlayNext, fw::OnEvent::Bind(this, &NumberPuzzlePanel::OnPlayNextEvent));
    Bus().Register(hub::GameEvent::HasCache, fw::OnEvent::Bind(this, &NumberPuzzlePanel::OnHasCacheEvent));
    Bus().Register(hub::GameEvent::ContinueGame, fw::OnEvent::Bind(this, &NumberPuzzlePanel::OnContinueGameEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &NumberPuzzlePanel::OnToHomeEvent));
    Bus().Register(hub::GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &NumberPuzzlePanel::OnNewPuzzleEvent));
}

// Removal works by building an equal delegate from the same object and method; a handler added to
// InitEvents needs its counterpart here, or it would still point at the closed panel.
void NumberPuzzlePanel::RemoveEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &NumberPuzzlePanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &NumberPuzzlePanel::OnResetClick));
    if (NumberPuzzleGrid* board = grid.Get()) {
        board->SuccessShown.Remove(engine::BindDelegate<void()>(this, &NumberPuzzlePanel::ShowSuccess));
        board->GameFinished.Remove(engine::BindDelegate<void()>(this, &NumberPuzzlePanel::HandlerGameFinished));
    }
    Bus().UnRegister(hub::GameEvent::PlayNext, fw::OnEvent::Bind(this, &NumberPuzzlePanel::OnPlayNextEvent));
    Bus().UnRegister(hub::GameEvent::HasCache, fw::OnEvent::Bind(this, &NumberPuzzlePanel::OnHasCacheEvent));
    Bus().UnRegister(hub::GameEvent::ContinueGame, fw::OnEvent::Bind(this, &NumberPuzzlePanel::OnContinueGameEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &NumberPuzzlePanel::OnToHomeEvent));
    Bus().UnRegister(hub::GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &NumberPuzzlePanel::OnNewPuzzleEvent));
}

void NumberPuzzlePanel::OnBackClick() {
    NumberPuzzleGrid* board = grid.Get();
    if (board && board->IsWon()) return;  // the result is under way
    // Saving comes before ToHome, while the board still holds the game. The Gaming test means a
    // level still waiting on Pause is not written, and an untouched new shuffle is not kept
    // either.
    if (board && gameState == hub::GameState::Gaming && board->PlayedGame()) board->Save();
    ToHome(true);
    hub::Links().LogEvent("Number_Gamepage_Click_Return");
}

void NumberPuzzlePanel::OnResetClick() {
    // Nothing is saved here, and the record was deleted when the current level started, so this
    // gives a new shuffle instead of restoring the old arrangement.
    CreateGame();
    ShowInterstitialAd();
    hub::Links().LogEvent("Number_Gamepage_Click_Restart");
}

void NumberPuzzlePanel::OnPlayNextEvent(int /*key*/, fw::EventParams /*args*/) {
    CreateGame();
    ShowInterstitialAd();
    hub::Links().LogEvent("Number_Ending_Click_Next");
}

// Sent by the board from ShowItem, right after it put the panel on Pause; the restored tiles are
// already in place behind the page.
void NumberPuzzlePanel::OnHasCacheEvent(int /*key*/, fw::EventParams /*args*/) {
    hub::GameHelper::OpenRecoverGame(hub::GameType::NumberPuzzle);
}

void NumberPuzzlePanel::OnContinueGameEvent(int /*key*/, fw::EventParams /*args*/) {
    // The board was fully built before the question was asked, so changing the state is enough to
    // let taps through.
    UpdateGameState(hub::GameState::Gaming);
    hub::Links().LogEvent("Number_Continue_Page_Click_Continue");
}

void NumberPuzzlePanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    CloseSelfPanel();
    ShowInterstitialAd();
    hub::Links().LogEvent("Number_Ending_Click_Home");
}

void NumberPuzzlePanel::OnNewPuzzleEvent(int /*key*/, fw::EventParams /*args*/) {
    // The saved game was removed as it was read, so this start finds no record and shuffles.
    CreateGame();
    hub::Links().LogEvent("Number_Continue_Page_Click_New");
}

}  // namespace games::numberpuzzle
