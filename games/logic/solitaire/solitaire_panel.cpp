/*
 * Runs the solitaire screen around its board: it binds the layout's children, hands the board this
 * panel and the difficulty, has it set up a game and keeps the undo button in step with it. Clicks
 * and hub events arrive through the handlers joined in InitEvents, and those that change the game
 * go on to the board. The free undos are counted here in `_undo`, while the board decides whether
 * anything can be undone, so UpdateUndo reads both and has to run after a change to either. On
 * opening, Init must come before CreateGame, and both before the first UpdateUndo.
 */
#include "games/logic/solitaire/solitaire_panel.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/render/render_codecs.h"
#include "engine/render/sprite_factory.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_bind_table.h"
#include "hub/base/panel_view.h"
#include "hub/effect/effect_links.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"

namespace games::solitaire {
namespace {

using hub::Bus;
using hub::Show;

}  // namespace

const engine::TypeInfo& SolitairePanel::StaticType() {
    // Built on the first call and shared by every later one. The strings are the names under which
    // the template's values reach the members, so renaming one here without the template breaks
    // that link.
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SolitairePanel>("SolitairePanel", &hub::SubGameBasePanel::StaticType())
            .Field("grey", &SolitairePanel::grey)
            .Field("normalColor", &SolitairePanel::normalColor)
            .Field("greyColor", &SolitairePanel::greyColor)
            .Field("easy", &SolitairePanel::easy)
            .Field("medium", &SolitairePanel::medium)
            .Field("hard", &SolitairePanel::hard);
    return info;
}

void RegisterSolitaire() {
    // The shapes the templates name: buttons, badges and the undo bar.
    engine::sprites::Circle(128);
    engine::sprites::RoundedRect(96, 96, 40);
    // The board and the card are registered beside the panel because the panel's layout and the
    // card template are made of them.
    for (const engine::TypeInfo* t : {&SolitairePanel::StaticType(), &SolitaireBoard::StaticType(), &SolitaireCard::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<SolitairePanel>(hub::GameType::Solitaire);
}

// The table holds paths and member pointers but no instance, so it is built once and applied to
// each new panel. A path that no longer matches the layout leaves its member unbound, which is why
// the other methods test each Ref before use.
bool SolitairePanel::AutoUIInit() {
    static const fw::UIBindTable<SolitairePanel> table =
        fw::UIBindTable<SolitairePanel>()
            .Bind("SafeArea/+Back", &SolitairePanel::Back)
            .Bind("SafeArea/+Reset", &SolitairePanel::Reset)
            .Bind("SafeArea/+SolitaireBoard", &SolitairePanel::SolitaireBoard_)
            .Bind("SafeArea/+Undo", &SolitairePanel::Undo_MyButton)
            .Bind("SafeArea/+Undo/+UndoText", &SolitairePanel::UndoText)
            .Bind("SafeArea/+Undo/+Ads", &SolitairePanel::Ads)
            .Bind("SafeArea/+Undo/+Count", &SolitairePanel::Count)
            .Bind("SafeArea/+Undo/+Count/+UndoCount", &SolitairePanel::UndoCount)
            .Bind("SafeArea/Title/+Difficulty", &SolitairePanel::Difficulty);
    return table.Apply(Owner(), *this);
}

void SolitairePanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    // The pool gets the name the board publishes as kPoolName, and OnClose removes it under that
    // same name; the two calls have to stay paired.
    AddTemplatePool(SolitaireBoard::kPoolName, kCardTemplate, kPoolCache, kPoolPrepared);
    engine::GetScreen().SetMultiTouchEnabled(false);
}

void SolitairePanel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    // The base class closes first and the pool goes after it. The pool manager may already be gone
    // at this point, hence the null test.
    if (fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S()) pools->RemovePool(SolitaireBoard::kPoolName, false);
}

// `args` goes to the base class alone, so the difficulty used below is the one the base leaves in
// the member. That is why the base call has to stay first.
void SolitairePanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    hub::ShowDifficulty(Difficulty.Get(), difficulty, {easy, medium, hard});
    InitGame();
    if (SolitaireBoard* board = Board()) board->CreateGame();
    UpdateUndo();
}

void SolitairePanel::InitGame() {
    if (SolitaireBoard* board = Board()) board->Init(*this, difficulty);
}

// Replaces the count instead of adding to it, so a new deal does not carry over what was left of
// the last one.
void SolitairePanel::UpdateUndoCount(int count) {
    _undo = count;
    UpdateUndo();
}

void SolitairePanel::UpdateUndo() {
    const SolitaireBoard* board = Board();
    // A finished game offers no undo even when its last move is still on record.
    const bool canUndo = board && board->CanUndo() && !board->IsFinished();
    if (fw::MyTMP* label = UndoText.Get()) label->SetColor(canUndo ? normalColor : greyColor);
    if (fw::MyButton* button = Undo_MyButton.Get()) {
        if (auto* image = button->Owner().GetComponent<engine::Image>()) image->SetMaterial(canUndo ? nullptr : grey);
        button->SetInteractable(canUndo);
    }
    // At most one of the two badges shows: with something to undo, a count of 1 shows the number
    // and a count of 0 the advertisement sign. With nothing to undo both are hidden, whatever the
    // count.
    Show(Ads.Get(), canUndo && _undo <= 0);
    Show(Count.Get(), canUndo && _undo > 0);
    if (fw::MyTMP* label = UndoCount.Get()) label->SetText(std::to_string(_undo));
}

void SolitairePanel::InitEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &SolitairePanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &SolitairePanel::OnResetClick));
    if (fw::MyButton* b = Undo_MyButton.Get()) {
        b->onClick.AddUnique(engine::BindDelegate<void()>(this, &SolitairePanel::OnUndoClick));
    }
    // The board reports its own changes here, so a card move refreshes the undo button without the
    // panel polling for it.
    if (SolitaireBoard* board = Board()) board->OnUpdateView.AddUnique(engine::BindDelegate<void()>(this, &SolitairePanel::UpdateUndo));
    Bus().Register(hub::GameEvent::ReStart, fw::OnEvent::Bind(this, &SolitairePanel::OnReStartEvent));
    Bus().Register(hub::GameEvent::PlayNext, fw::OnEvent::Bind(this, &SolitairePanel::OnPlayNextEvent));
    Bus().Register(hub::GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &SolitairePanel::OnNewPuzzleEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &SolitairePanel::OnToHomeEvent));
    Bus().Register(hub::GameEvent::HasCache, fw::OnEvent::Bind(this, &SolitairePanel::OnRecoveryEvent));
    Bus().Register(hub::GameEvent::ContinueGame, fw::OnEvent::Bind(this, &SolitairePanel::OnContinueGameEvent));
}

// Each delegate is built again from the same object and method as in InitEvents, which is how the
// entry to remove is found. A handler added to the bus there needs its counterpart here, or the
// bus would keep calling a closed panel.
void SolitairePanel::RemoveEvents() {
    if (SolitaireBoard* board = Board()) board->OnUpdateView.Remove(engine::BindDelegate<void()>(this, &SolitairePanel::UpdateUndo));
    Bus().UnRegister(hub::GameEvent::ReStart, fw::OnEvent::Bind(this, &SolitairePanel::OnReStartEvent));
    Bus().UnRegister(hub::GameEvent::PlayNext, fw::OnEvent::Bind(this, &SolitairePanel::OnPlayNextEvent));
    Bus().UnRegister(hub::GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &SolitairePanel::OnNewPuzzleEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &SolitairePanel::OnToHomeEvent));
    Bus().UnRegister(hub::GameEvent::HasCache, fw::OnEvent::Bind(this, &SolitairePanel::OnRecoveryEvent));
    Bus().UnRegister(hub::GameEvent::ContinueGame, fw::OnEvent::Bind(this, &SolitairePanel::OnContinueGameEvent));
}

void SolitairePanel::OnBackClick() {
    // The game is saved before ToHome starts leaving the panel.
    if (SolitaireBoard* board = Board()) board->SaveGame();
    ToHome(true);
    hub::Links().LogEvent("Solitaire_Gamepage_Click_Return");
}

void SolitairePanel::OnResetClick() {
    if (gameState != hub::GameState::Gaming) return;
    const SolitaireBoard* board = Board();
    if (board && board->PlayedGame()) {
        hub::GameHelper::OpenRestartGame(hub::GameType::Solitaire);
    } else {
        // Nothing would be lost, so the restart runs at once without the dialog. The handler
        // ignores both arguments, so 0 and an empty list will do.
        OnReStartEvent(0, {});
    }
    hub::Links().LogEvent("Solitaire_Gamepage_Click_Restart");
}

void SolitairePanel::OnUndoClick() {
    SolitaireBoard* board = Board();
    // CanUndo alone is not enough: the board must also be taking input, and the game must be in
    // play, not waiting behind a dialog.
    if (gameState != hub::GameState::Gaming || !board || !board->CanUndo() || !board->TakesInput()) return;
    if (_undo > 0) {
        // A free undo is spent only when the board really took something back; a refused one
        // leaves the count as it was.
        if (board->Undo()) --_undo;
        UpdateUndo();
    } else if (!ShowRewardAd(0)) {
        // Reached when no advertisement could be shown. When one is shown, the undo waits for
        // OnRewardEarned.
        hub::GameHelper::ShowMessage(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_No_Reward), kToastSeconds);
    }
    hub::Links().LogEvent("Solitaire_Gamepage_Click_Undo");
}

void SolitairePanel::OnRewardEarned(int type) {
    hub::SubGameBasePanel::OnRewardEarned(type);
    // The advertisement pays for this undo, so `_undo` is not lowered as it is for a free one.
    if (SolitaireBoard* board = Board()) board->Undo();
    hub::Links().LogEvent("Solitaire_Gamepage_Click_Undo_Reward");
}

void SolitairePanel::OnReStartEvent(int /*key*/, fw::EventParams /*args*/) {
    // The deal comes first because UpdateUndo reads the new game's state from the board.
    if (SolitaireBoard* board = Board()) board->CreateGame();
    UpdateUndo();
    ShowInterstitialAd();
}

void SolitairePanel::OnPlayNextEvent(int /*key*/, fw::EventParams /*args*/) {
    if (SolitaireBoard* board = Board()) board->CreateGame();
    UpdateUndo();
    ShowInterstitialAd();
}

void SolitairePanel::OnNewPuzzleEvent(int /*key*/, fw::EventParams /*args*/) {
    if (SolitaireBoard* board = Board()) board->CreateGame();
    UpdateUndo();
}

void SolitairePanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    CloseSelfPanel();
    ShowInterstitialAd();
}

// The player's answer comes back as another event: NewPuzzle deals afresh, ContinueGame keeps the
// restored cards.
void SolitairePanel::OnRecoveryEvent(int /*key*/, fw::EventParams /*args*/) { hub::GameHelper::OpenRecoverGame(hub::GameType::Solitaire); }

// Until this state is set, OnResetClick and OnUndoClick turn the player away.
void SolitairePanel::OnContinueGameEvent(int /*key*/, fw::EventParams /*args*/) { UpdateGameState(hub::GameState::Gaming); }

}  // namespace games::solitaire
