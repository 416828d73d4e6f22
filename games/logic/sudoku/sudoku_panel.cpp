/*
 * Runs the sudoku page: it starts or recovers a game, passes button and pad presses to the
 * SudokuGrid, and shows the outcome as hearts, streak counts and enabled tools. Opening goes
 * through InitGame and then CreateGame, which either restores a save or starts a generation whose
 * SudokuCreated event completes the start. Results of moves come back through the grid's
 * listeners, and requests such as restart or next puzzle through the bus. _creating and
 * _generation tie a finished puzzle to the request that asked for it. UpdateView derives the
 * controls from the grid's Can queries, so it runs after the game state changes.
 */
#include "games/logic/sudoku/sudoku_panel.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "engine/render/sprite_factory.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_bind_table.h"
#include "games/logic/sudoku/sudoku_helper.h"
#include "hub/audio_helper.h"
#include "hub/base/panel_view.h"
#include "hub/constants.h"
#include "hub/effect/effect_links.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"
#include "hub/time_utilities.h"

namespace games::sudoku {
namespace {

using hub::Bus;

// Either pointer may be null, so a control that lacks its button or its fade still gets the other
// half of the update.
void Enable(fw::MyButton* button, engine::CanvasGroup* fade, bool on) {
    if (button) button->SetInteractable(on);
    if (fade) fade->SetAlpha(on ? 1.0f : SudokuPanel::kOffAlpha);
}

}  // namespace

const engine::TypeInfo& SudokuPanel::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SudokuPanel>("SudokuPanel", &hub::SubGameBasePanel::StaticType())
                                             .Field("hearts", &SudokuPanel::hearts)
                                             .Field("noteNormal", &SudokuPanel::noteNormal)
                                             .Field("noteMode", &SudokuPanel::noteMode);
    return info;
}

void RegisterSudoku() {
    // The shapes the templates name: buttons, cells and the board's card.
    engine::sprites::Circle(128);
    engine::sprites::RoundedRect(96, 96, 24);
    engine::sprites::RoundedRect(96, 96, 40);
    for (const engine::TypeInfo* t : {&SudokuPanel::StaticType(), &SudokuGrid::StaticType(), &SudokuTile::StaticType(),
                                      &SudukuNumber::StaticType(), &SudukuInput::StaticType(), &SudokuHeart::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<SudokuPanel>(hub::GameType::Sudoku);
}

bool SudokuPanel::AutoUIInit() {
    // The table is built once and applied to each page. The four tool buttons have their path
    // bound twice, because the button and the CanvasGroup that dims it are two components of one
    // object and Enable needs both.
    static const fw::UIBindTable<SudokuPanel> table = fw::UIBindTable<SudokuPanel>()
                                                          .Bind("SafeArea/Score/+Difficulty", &SudokuPanel::Difficulty)
                                                          .Bind("SafeArea/Score/+Score", &SudokuPanel::Score)
                                                          .Bind("SafeArea/AllTime/+AllTimeScore", &SudokuPanel::AllTimeScore)
                                                          .Bind("SafeArea/+Reset", &SudokuPanel::Reset)
                                                          .Bind("SafeArea/+Back", &SudokuPanel::Back)
                                                          .Bind("SafeArea/Center/Content/+TileGrid", &SudokuPanel::TileGrid_SudokuGrid)
                                                          .Bind("SafeArea/Center/Buttons/+Undo", &SudokuPanel::Undo_MyButton)
                                                          .Bind("SafeArea/Center/Buttons/+Undo", &SudokuPanel::Undo_Fade)
                                                          .Bind("SafeArea/Center/Buttons/+Erase", &SudokuPanel::Erase_MyButton)
                                                          .Bind("SafeArea/Center/Buttons/+Erase", &SudokuPanel::Erase_Fade)
                                                          .Bind("SafeArea/Center/Buttons/+Notes", &SudokuPanel::Notes_MyButton)
                                                          .Bind("SafeArea/Center/Buttons/+Notes", &SudokuPanel::Notes_Fade)
                                                          .Bind("SafeArea/Center/Buttons/+Hint", &SudokuPanel::Hint_MyButton)
                                                          .Bind("SafeArea/Center/Buttons/+Hint", &SudokuPanel::Hint_Fade)
                                                          .Bind("SafeArea/Center/+Numbers", &SudokuPanel::Numbers_SudukuInput);
    return table.Apply(Owner(), *this);
}

void SudokuPanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    if (!AddTemplatePool(SudokuGrid::kPoolName, kTileTemplate)) {
        engine::log::Error("SudokuPanel: no template \"{}\": the board stays empty", kTileTemplate);
    }
}

void SudokuPanel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    // Takes away the pool that OnUIInit added under the same name, after the base has closed the
    // page.
    fw::SceneObjectPoolMgr::S()->RemovePool(SudokuGrid::kPoolName, false);
}

// InitGame has to come before CreateGame: it gives the grid the difficulty whose save HasCache
// looks for, and it clears _creating, which would otherwise make CreateGame return early.
// UpdateStreak comes last because InitGame may have set the streak to 0.
void SudokuPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    InitGame();
    CreateGame();
    UpdateView();
    UpdateStreak();
}

engine::CancellationToken SudokuPanel::Token() { return GetCancellationTokenSource()->Token(); }

void SudokuPanel::InitGame() {
    // A generation that ended with an earlier opening of the page never reached
    // OnSudokuCreatedEvent, so the flag could still be up and block every new puzzle.
    _creating = false;
    SudokuGrid* grid = TileGrid_SudokuGrid.Get();
    if (grid) grid->Init(*this, difficulty);
    // The gaming flag goes up when a generated puzzle arrives and down on a win. A save explains a
    // raised flag, so the streak survives; without a save, or without a grid to ask, the streak
    // drops to 0. The maximum is left as it is.
    if (hub::SaveData::GetSudokuGaming(difficulty) && !(grid && grid->HasCache())) {
        // The last game of this difficulty was left neither won nor saved: it counts as lost.
        hub::SaveData::UpdateSudokuCurrentStreakCount(difficulty, 0);
    }
    if (fw::MyTMP* label = Difficulty.Get()) {
        switch (difficulty) {
        case hub::GameDifficulty::Easy: label->SetKeyValue(fw::LanguageDefine::Gamepage_EasyMode, {}); break;
        case hub::GameDifficulty::Medium: label->SetKeyValue(fw::LanguageDefine::Gamepage_MediumMode, {}); break;
        case hub::GameDifficulty::Hard: label->SetKeyValue(fw::LanguageDefine::Gamepage_HardMode, {}); break;
        default: break;
        }
    }
    hub::Links().LogEvent("Sudoku_Gamepage_Start", "difficulty", hub::DifficultyParam(difficulty));
}

void SudokuPanel::CreateGame() {
    SudokuGrid* grid = TileGrid_SudokuGrid.Get();
    // Recovery deletes the save it reads. A later NewPuzzle event therefore finds no save here and
    // goes on to a fresh puzzle, and a damaged save also falls through to one instead of leaving
    // the page without a game.
    if (grid && grid->HasCache() && grid->RecoveryGame()) {
        hub::GameHelper::OpenRecoverGame(hub::GameType::Sudoku);
        return;
    }
    // A second request while a puzzle is being made is dropped, so one generation at a time
    // belongs to this opening and the hearts and cover time are not reset midway.
    if (_creating) return;
    _creating = true;
    _heart = kHearts;
    _time = hub::TimeUtilities::CurrentTimeMillis();
    UpdateHeart(kHearts);
    // No input reaches the old board while the new one is made.
    UpdateGameState(hub::GameState::None);
    hub::GameHelper::ShowTransition(false);
    SudokuHelper::GenerateGamePuzzle(difficulty, Token()).Forget(*this);
    // The number is taken inside the starting call, and the routine then waits at least a frame
    // before it publishes, so _generation is set before the SudokuCreated event can arrive.
    _generation = SudokuHelper::Started();
}

void SudokuPanel::OnSudokuCreatedEvent(int /*key*/, fw::EventParams /*args*/) {
    // Only the generation this page started: one begun by an earlier page may still report.
    if (!_creating || SudokuHelper::Published() != _generation) return;
    SudokuGrid* grid = TileGrid_SudokuGrid.Get();
    // _heart still holds the kHearts set by CreateGame, so here it is the number of errors the new
    // game allows.
    if (grid) grid->CreateGame(_heart);
    _creating = false;
    hub::SaveData::UpdateSudokuGaming(difficulty, true);
    UpdateView();
    // The cover stays up for at least kCoverMs counted from CreateGame. If making the puzzle took
    // 400 ms, kCoverMs - 400 are left and CloseCover waits them out in seconds; if it took
    // kCoverMs or longer, the result is 0 or less and the cover closes now.
    const long long remaining = _time + kCoverMs - hub::TimeUtilities::CurrentTimeMillis();
    if (remaining < 1) Bus().Send(hub::GameEvent::CloseTransition);
    else CloseCover(static_cast<double>(remaining) / 1000.0, Token()).Forget(*this);
}

engine::Task<> SudokuPanel::CloseCover(double seconds, engine::CancellationToken token) {
    // Unscaled time keeps the cover from hanging when the game's time scale is slowed or stopped.
    co_await engine::DelayUnscaled(static_cast<float>(seconds), token);
    Bus().Send(hub::GameEvent::CloseTransition);
}

// The game events the page listens to while it is open.
std::span<const SudokuPanel::GameEventHandler> SudokuPanel::GameEvents() {
    static constexpr GameEventHandler kEvents[] = {
        {hub::GameEvent::SudokuCreated, &SudokuPanel::OnSudokuCreatedEvent},
        {hub::GameEvent::ReStart, &SudokuPanel::OnRestartEvent},
        {hub::GameEvent::PlayNext, &SudokuPanel::OnPlayNextEvent},
        {hub::GameEvent::ReviewGame, &SudokuPanel::OnReviewGameEvent},
        {hub::GameEvent::GameFailed, &SudokuPanel::OnGameFailedEvent},
        {hub::GameEvent::ToHome, &SudokuPanel::OnToHomeEvent},
        {hub::GameEvent::NewPuzzle, &SudokuPanel::OnNewPuzzleEvent},
        {hub::GameEvent::ContinueGame, &SudokuPanel::OnContinueGameEvent},
    };
    return kEvents;
}

// Can run again for the same page without doubling a click: RemoveEvents leaves the button and pad
// delegates in place, and AddUnique does not add them a second time. The bus handlers come from
// the GameEvents table, which RemoveEvents walks too, so a new entry there is both registered and
// unregistered.
void SudokuPanel::InitEvents() {
    const std::pair<engine::Ref<fw::MyButton>*, void (SudokuPanel::*)()> buttons[] = {
        {&Reset, &SudokuPanel::OnResetClick},       {&Back, &SudokuPanel::OnBackClick},
        {&Undo_MyButton, &SudokuPanel::OnUndoClick}, {&Erase_MyButton, &SudokuPanel::OnEraseClick},
        {&Notes_MyButton, &SudokuPanel::OnNotesClick}, {&Hint_MyButton, &SudokuPanel::OnHintClick},
    };
    for (const auto& [button, handler] : buttons) {
        if (fw::MyButton* b = button->Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, handler));
    }
    if (SudukuInput* pad = Numbers_SudukuInput.Get()) pad->OnInputNumberClick.AddUnique(engine::BindDelegate<void(int)>(this, &SudokuPanel::OnNumber));
    if (SudokuGrid* grid = TileGrid_SudokuGrid.Get()) {
        grid->OnSudokuGridChanged.AddUnique(engine::BindDelegate<void()>(this, &SudokuPanel::UpdateView));
        grid->OnInputError.AddUnique(engine::BindDelegate<void(int, int)>(this, &SudokuPanel::OnInputError));
        grid->OnWin.AddUnique(engine::BindDelegate<void()>(this, &SudokuPanel::AddWinCount));
    }
    for (const auto& [key, handler] : GameEvents()) Bus().Register(key, fw::OnEvent::Bind(this, handler));
}

void SudokuPanel::RemoveEvents() {
    // The buttons' and the pad's clicks stay: the page's own, they go with it.
    if (SudokuGrid* grid = TileGrid_SudokuGrid.Get()) {
        grid->OnSudokuGridChanged.Remove(engine::BindDelegate<void()>(this, &SudokuPanel::UpdateView));
        grid->OnInputError.Remove(engine::BindDelegate<void(int, int)>(this, &SudokuPanel::OnInputError));
        grid->OnWin.Remove(engine::BindDelegate<void()>(this, &SudokuPanel::AddWinCount));
    }
    for (const auto& [key, handler] : GameEvents()) Bus().UnRegister(key, fw::OnEvent::Bind(this, handler));
}

// Recomputes each control from the grid instead of tracking changes, so it may be called at any
// time and as often as needed. The Can queries are false unless the page is Gaming; before a game,
// after its end or without a grid, the pad and the tools all go off.
void SudokuPanel::UpdateView() {
    const SudokuGrid* grid = TileGrid_SudokuGrid.Get();
    if (SudukuInput* pad = Numbers_SudukuInput.Get()) {
        if (grid && grid->CanInput()) {
            if (grid->IsInputMode()) pad->UpdateInputMode(grid->GetInputNumberCount());
            else pad->UpdateNoteMode(grid->GetCanInputNumber());
        } else {
            pad->UpdateCantInput();
        }
    }
    const bool canNote = grid && grid->CanNote();
    Enable(Notes_MyButton.Get(), Notes_Fade.Get(), canNote);
    if (fw::MyButton* notes = Notes_MyButton.Get()) {
        if (auto* image = notes->Owner().GetComponent<engine::Image>()) {
            // canNote is true only when there is a grid, so the dereference after && never meets
            // null. The note colour also needs notes to be possible, not just the mode to be on.
            image->SetColor(canNote && !grid->IsInputMode() ? noteMode : noteNormal);
        }
    }
    Enable(Undo_MyButton.Get(), Undo_Fade.Get(), grid && grid->CanUndo());
    Enable(Erase_MyButton.Get(), Erase_Fade.Get(), grid && grid->CanErase());
    Enable(Hint_MyButton.Get(), Hint_Fade.Get(), grid && grid->CanHint());
}

void SudokuPanel::UpdateStreak() {
    if (fw::MyTMP* label = Score.Get()) label->SetText(std::to_string(hub::SaveData::GetSudokuCurrentStreakCount(difficulty)));
    if (fw::MyTMP* label = AllTimeScore.Get()) label->SetText(std::to_string(hub::SaveData::GetSudokuMaxStreakCount(difficulty)));
}

// Hearts empty from the end of the list: with three hearts and a count of 2, indices 0 and 1 are
// full and index 2 empties. Hearts that were already empty do not replay their loss, because
// FullToEmpty animates only a full one.
void SudokuPanel::UpdateHeart(int count) {
    for (std::size_t i = 0; i < hearts.size(); ++i) {
        SudokuHeart* heart = hearts[i].Get();
        if (!heart) continue;
        if (static_cast<int>(i) < count) heart->UpdateToFull();
        else heart->FullToEmpty();
    }
}

void SudokuPanel::ResetStreak() {
    hub::SaveData::UpdateSudokuCurrentStreakCount(difficulty, 0);
    UpdateStreak();
}

// Called from the grid's OnWin, ahead of the result. A streak of 4 with a maximum of 4 makes both
// 5; with a maximum of 9 only the streak moves. Clearing the gaming flag keeps the next InitGame
// from counting this game as lost.
void SudokuPanel::AddWinCount() {
    const int streak = hub::SaveData::GetSudokuCurrentStreakCount(difficulty) + 1;
    hub::SaveData::UpdateSudokuCurrentStreakCount(difficulty, streak);
    if (streak > hub::SaveData::GetSudokuMaxStreakCount(difficulty)) hub::SaveData::UpdateSudokuMaxStreakCount(difficulty, streak);
    UpdateStreak();
    hub::SaveData::UpdateSudokuGaming(difficulty, false);
    // Play is over: the tools and the pad go off during the wait for the result.
    UpdateView();
}

// With max 3, the first error leaves 2 hearts and play goes on; the third leaves 0 and ends the
// game. The state turns Finished at once, not after the delay, so that the Can queries fail and no
// further move gets in while Lost waits.
void SudokuPanel::OnInputError(int max, int error) {
    _heart = max - error;
    UpdateHeart(_heart);
    if (_heart > 0) return;
    UpdateGameState(hub::GameState::Finished);
    UpdateView();
    Lost(Token()).Forget(*this);
}

// The wait leaves time for the last heart's animation; the token ends it with the page, so no
// result shows up after the player has left.
engine::Task<> SudokuPanel::Lost(engine::CancellationToken token) {
    co_await engine::Delay(kLossDelay, token);
    GameOver(false);
    hub::AudioHelper::S().PlaySoundShoot(hub::Constants::SoundSudokuHeart);
}

engine::Task<> SudokuPanel::Failed(engine::CancellationToken token) {
    co_await engine::Delay(kFailedDelay, token);
    hub::GameHelper::ShowGameFailed(hub::GameType::Sudoku, difficulty);
}

void SudokuPanel::OnNumber(int digit) {
    if (SudokuGrid* grid = TileGrid_SudokuGrid.Get()) grid->InputNumber(digit);
}

void SudokuPanel::OnBackClick() {
    SudokuGrid* grid = TileGrid_SudokuGrid.Get();
    // Saving comes before ToHome, which leaves the page. Only a game in play is saved: while a
    // puzzle is being made the state is None, and a finished game must not come back as an
    // unfinished one.
    if (grid && gameState == hub::GameState::Gaming && grid->HasTiles()) grid->SaveGame();
    ToHome(true);
    hub::Links().LogEvent("Sudoku_Gamepage_Click_Return");
}

void SudokuPanel::OnResetClick() {
    if (_creating) return;
    const SudokuGrid* grid = TileGrid_SudokuGrid.Get();
    // Only a game in play that has been played goes through OpenRestartGame, since a restart costs
    // the streak. Otherwise the handler is called directly; it ignores its key and arguments, so 0
    // and {} will do.
    if (grid && grid->PlayedGame() && gameState == hub::GameState::Gaming) {
        hub::GameHelper::OpenRestartGame(hub::GameType::Sudoku);
    } else {
        OnRestartEvent(0, {});
    }
    hub::Links().LogEvent("Sudoku_Gamepage_Click_Restart");
}

void SudokuPanel::OnUndoClick() {
    if (SudokuGrid* grid = TileGrid_SudokuGrid.Get()) grid->Undo();
}

void SudokuPanel::OnEraseClick() {
    if (SudokuGrid* grid = TileGrid_SudokuGrid.Get()) grid->Erase();
}

void SudokuPanel::OnNotesClick() {
    SudokuGrid* grid = TileGrid_SudokuGrid.Get();
    // The mode lives in the grid's game; without this check a tap could switch it, and sound,
    // while notes are not possible.
    if (!grid || !grid->CanNote()) return;
    if (grid->IsInputMode()) grid->UpdateToNoteMode();
    else grid->UpdateToInputMode();
    UpdateView();
    hub::AudioHelper::S().PlaySoundShoot(hub::Constants::SoundSudokuSwitch);
}

void SudokuPanel::OnHintClick() {
    const SudokuGrid* grid = TileGrid_SudokuGrid.Get();
    if (!grid || !grid->CanHint()) return;
    // No hint is given here: it comes from OnRewardEarned once the reward is granted. A false
    // return means that the ad could not be shown, and the player gets a message instead.
    if (!ShowRewardAd(0)) {
        hub::GameHelper::ShowMessage(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_No_Reward), kToastSeconds);
    }
    hub::Links().LogEvent("Sudoku_Gamepage_Click_Hint");
}

void SudokuPanel::OnRewardEarned(int type) {
    hub::SubGameBasePanel::OnRewardEarned(type);
    if (SudokuGrid* grid = TileGrid_SudokuGrid.Get()) grid->Hint();
    hub::Links().LogEvent("Sudoku_Gamepage_Click_Hint_Reward");
}

// Of the events that start a new puzzle, only this one ends the current streak, as it gives up the
// game on the board. PlayNext and NewPuzzle leave the count alone.
void SudokuPanel::OnRestartEvent(int /*key*/, fw::EventParams /*args*/) {
    CreateGame();
    UpdateView();
    ResetStreak();
    ShowInterstitialAd();
}

void SudokuPanel::OnPlayNextEvent(int /*key*/, fw::EventParams /*args*/) {
    CreateGame();
    UpdateView();
    ShowInterstitialAd();
}

void SudokuPanel::OnReviewGameEvent(int /*key*/, fw::EventParams /*args*/) {
    if (SudokuGrid* grid = TileGrid_SudokuGrid.Get()) grid->Review();
    UpdateView();
}

// The streak and the state change at once, while the failed page waits for kFailedDelay, so the
// tools are already off during the wait.
void SudokuPanel::OnGameFailedEvent(int /*key*/, fw::EventParams /*args*/) {
    ResetStreak();
    UpdateGameState(hub::GameState::Finished);
    UpdateView();
    Failed(Token()).Forget(*this);
}

void SudokuPanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    CloseSelfPanel();
    ShowInterstitialAd();
}

void SudokuPanel::OnNewPuzzleEvent(int /*key*/, fw::EventParams /*args*/) {
    CreateGame();
    UpdateView();
}

// CreateGame has already restored the board by the time the player chooses to continue, so only
// the controls need to catch up.
void SudokuPanel::OnContinueGameEvent(int /*key*/, fw::EventParams /*args*/) {
    UpdateView();
}

}  // namespace games::sudoku
