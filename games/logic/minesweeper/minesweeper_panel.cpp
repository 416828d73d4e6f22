/*
 * Runs the minesweeper page around its grid: it starts boards, keeps the saved streaks and hint
 * stock of the difficulty, and answers buttons and game events. Opening the page ties the grid to
 * it and loads the hints before CreateGame starts or restores a board. Moves and wins come back
 * through the grid's listeners, while decisions made on the cards arrive as bus events. Two marks
 * decide the streak: the saved gaming flag, set at each start and cleared by a win, and _hasCache,
 * set while a restored board waits for the player's choice.
 */
#include "games/logic/minesweeper/minesweeper_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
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
#include "hub/save_data.h"
#include "hub/vibrate_helper.h"

namespace games::minesweeper {
namespace {

using hub::Bus;
using hub::Show;

}  // namespace

const engine::TypeInfo& MinesweeperPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<MinesweeperPanel>("MinesweeperPanel", &hub::SubGameBasePanel::StaticType())
            .Field("grey", &MinesweeperPanel::grey);
    return info;
}

// Makes the shapes first, then registers the component types, and last ties the page to its game
// type.
void RegisterMinesweeper() {
    // The shapes the templates name: buttons, badges, the board's card and the mine animation.
    engine::sprites::Circle(128);
    engine::sprites::RoundedRect(96, 96, 24);
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::RoundedRect(24, 24, 4);
    engine::sprites::Ring(128, 10);
    for (const engine::TypeInfo* t : {&MinesweeperPanel::StaticType(), &MinesweeperGrid::StaticType(), &MinesweeperItem::StaticType(),
                                      &MinesweeperSwitch::StaticType(), &MinesweeperButton::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<MinesweeperPanel>(hub::GameType::Minesweeper);
}

// The paths have to match the node names of the page's template. The table is built once and
// applied to each page object; MinesweeperSwitch is bound twice because the page wants both the
// image and the switch component of that node.
bool MinesweeperPanel::AutoUIInit() {
    static const fw::UIBindTable<MinesweeperPanel> table =
        fw::UIBindTable<MinesweeperPanel>()
            .Bind("SafeArea/+Back", &MinesweeperPanel::Back)
            .Bind("SafeArea/+Reset", &MinesweeperPanel::Reset)
            .Bind("SafeArea/AllTime/+AllTimeScore", &MinesweeperPanel::AllTimeScore)
            .Bind("SafeArea/Score/+Difficulty", &MinesweeperPanel::Difficulty)
            .Bind("SafeArea/Score/+Score", &MinesweeperPanel::Score)
            .Bind("SafeArea/+Grid", &MinesweeperPanel::Grid)
            .Bind("SafeArea/Count/+BombCount", &MinesweeperPanel::BombCount)
            .Bind("SafeArea/+MinesweeperSwitch", &MinesweeperPanel::MinesweeperSwitch_Image)
            .Bind("SafeArea/+MinesweeperSwitch", &MinesweeperPanel::MinesweeperSwitch_MinesweeperSwitch)
            .Bind("SafeArea/+Hint", &MinesweeperPanel::Hint)
            .Bind("SafeArea/+Hint/+Ads", &MinesweeperPanel::Ads)
            .Bind("SafeArea/+Hint/+Count", &MinesweeperPanel::Count)
            .Bind("SafeArea/+Hint/+Count/+HintCount", &MinesweeperPanel::HintCount);
    return table.Apply(Owner(), *this);
}

// The grid takes its cells from this pool by name, so it is set up here, before a board is
// started. A missing template is only logged and the page still opens.
void MinesweeperPanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    if (!AddTemplatePool(MinesweeperGrid::kPoolName, kItemTemplate)) {
        engine::log::Error("MinesweeperPanel: no template \"{}\": the board stays empty", kItemTemplate);
    }
}

// Takes away the pool that OnUIInit added, under the same name, once the base has closed the page.
void MinesweeperPanel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    fw::SceneObjectPoolMgr::S()->RemovePool(MinesweeperGrid::kPoolName, false);
}

// The order matters: InitGame gives the grid its page and loads _hint, and CreateGame needs both,
// because StartGame sets the page's state and UpdateHint shows the stock.
void MinesweeperPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    InitGame();
    if (MinesweeperSwitch* modes = MinesweeperSwitch_MinesweeperSwitch.Get()) modes->Init();
    UpdateStreak();
    UpdateHint();
    CreateGame();
}

// Needs `difficulty` to be set already: the hint stock is stored per difficulty. A difficulty
// outside the three cases leaves the label's text as it was.
void MinesweeperPanel::InitGame() {
    if (MinesweeperGrid* grid = Grid.Get()) grid->Init(*this);
    _hint = hub::SaveData::GetMinesweeperHintCount(difficulty);
    if (fw::MyTMP* label = Difficulty.Get()) {
        switch (difficulty) {
        case hub::GameDifficulty::Easy: label->SetKeyValue(fw::LanguageDefine::Gamepage_EasyMode, {}); break;
        case hub::GameDifficulty::Medium: label->SetKeyValue(fw::LanguageDefine::Gamepage_MediumMode, {}); break;
        case hub::GameDifficulty::Hard: label->SetKeyValue(fw::LanguageDefine::Gamepage_HardMode, {}); break;
        default: break;
        }
    }
}

// The game events the page listens to while it is open.
std::span<const MinesweeperPanel::GameEventHandler> MinesweeperPanel::GameEvents() {
    // Registering and unregistering both walk this one table, so a new event needs only a new
    // entry. It is static because the returned span points into it after the call.
    static constexpr GameEventHandler kEvents[] = {
        {hub::GameEvent::GameFailed, &MinesweeperPanel::OnGameFailedEvent},
        {hub::GameEvent::PlayNext, &MinesweeperPanel::OnPlayNextEvent},
        {hub::GameEvent::ToHome, &MinesweeperPanel::OnToHomeEvent},
        {hub::GameEvent::ReviewGame, &MinesweeperPanel::OnReviewGameEvent},
        {hub::GameEvent::ReStart, &MinesweeperPanel::OnRestartGameEvent},
        {hub::GameEvent::ContinueGame, &MinesweeperPanel::OnContinueGameEvent},
        {hub::GameEvent::NewPuzzle, &MinesweeperPanel::OnNewPuzzleEvent},
    };
    return kEvents;
}

// AddUnique keeps a repeated call from adding a listener twice, which would, for instance, count
// one win as two.
void MinesweeperPanel::InitEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &MinesweeperPanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &MinesweeperPanel::OnResetClick));
    if (fw::MyButton* b = Hint.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &MinesweeperPanel::OnHintClick));
    if (MinesweeperGrid* grid = Grid.Get()) {
        grid->OnMineCountChange.AddUnique(engine::BindDelegate<void(int)>(this, &MinesweeperPanel::OnMineCountChange));
        grid->OnUpdateStep.AddUnique(engine::BindDelegate<void()>(this, &MinesweeperPanel::OnUpdateStep));
        grid->OnWinCounted.AddUnique(engine::BindDelegate<void()>(this, &MinesweeperPanel::AddWinCount));
    }
    if (MinesweeperSwitch* modes = MinesweeperSwitch_MinesweeperSwitch.Get()) {
        modes->OnSwitchChange.AddUnique(engine::BindDelegate<void(bool)>(this, &MinesweeperPanel::OnSwitchChange));
    }
    for (const auto& [key, handler] : GameEvents()) Bus().Register(key, fw::OnEvent::Bind(this, handler));
}

// Each delegate is built again from the same object and method as in InitEvents, which is how the
// listener to remove is found. A listener added there to the grid, the switch or the bus needs its
// counterpart here.
void MinesweeperPanel::RemoveEvents() {
    // The buttons' clicks stay: the page's own, they go with it.
    if (MinesweeperGrid* grid = Grid.Get()) {
        grid->OnMineCountChange.Remove(engine::BindDelegate<void(int)>(this, &MinesweeperPanel::OnMineCountChange));
        grid->OnUpdateStep.Remove(engine::BindDelegate<void()>(this, &MinesweeperPanel::OnUpdateStep));
        grid->OnWinCounted.Remove(engine::BindDelegate<void()>(this, &MinesweeperPanel::AddWinCount));
    }
    if (MinesweeperSwitch* modes = MinesweeperSwitch_MinesweeperSwitch.Get()) {
        modes->OnSwitchChange.Remove(engine::BindDelegate<void(bool)>(this, &MinesweeperPanel::OnSwitchChange));
    }
    for (const auto& [key, handler] : GameEvents()) Bus().UnRegister(key, fw::OnEvent::Bind(this, handler));
}

// Starts a board and settles the streak of the one before. A restored board keeps the streak and
// opens the recover card; a new board looks at the gaming flag first. After a win the flag is
// down, so a streak of 5 stays 5.
void MinesweeperPanel::CreateGame() {
    MinesweeperGrid* grid = Grid.Get();
    if (grid && grid->StartGame(difficulty)) {
        _hasCache = true;
        hub::GameHelper::OpenRecoverGame(hub::GameType::Minesweeper);
    } else if (hub::SaveData::GetMinesweeperGaming(difficulty)) {
        // The last board of this difficulty was left neither won nor saved: it counts as lost.
        hub::SaveData::UpdateMinesweeperCurrentStreakCount(difficulty, 0);
    }
    UpdateHint();
    UpdateStreak();
    // Has to come after the check above: raised earlier, the flag would make every new board look
    // like an abandoned one and wipe the streak.
    hub::SaveData::UpdateMinesweeperGaming(difficulty, true);
    hub::Links().LogEvent("Minesweeper_Gamepage_Start", "difficulty", hub::DifficultyParam(difficulty));
}

// Only the current streak is cleared; the best one stays.
void MinesweeperPanel::ResetStreak() {
    hub::SaveData::UpdateMinesweeperCurrentStreakCount(difficulty, 0);
    UpdateStreak();
}

void MinesweeperPanel::UpdateStreak() {
    if (fw::MyTMP* label = Score.Get()) label->SetText(std::to_string(hub::SaveData::GetMinesweeperCurrentStreakCount(difficulty)));
    if (fw::MyTMP* label = AllTimeScore.Get()) label->SetText(std::to_string(hub::SaveData::GetMinesweeperMaxStreakCount(difficulty)));
}

// Raised by the grid's win sequence. The best streak moves only when it is beaten: current 4 and
// best 4 become 5 and 5, while current 2 and best 7 become 3 and 7.
void MinesweeperPanel::AddWinCount() {
    const int streak = hub::SaveData::GetMinesweeperCurrentStreakCount(difficulty) + 1;
    hub::SaveData::UpdateMinesweeperCurrentStreakCount(difficulty, streak);
    if (streak > hub::SaveData::GetMinesweeperMaxStreakCount(difficulty)) hub::SaveData::UpdateMinesweeperMaxStreakCount(difficulty, streak);
    UpdateStreak();
    // Marks the board as finished, so that the next CreateGame does not take it for a lost one.
    hub::SaveData::UpdateMinesweeperGaming(difficulty, false);
}

// Hints open up only once a cell is opened or flagged. Until then the button is grey and both
// badges are hidden; afterwards exactly one condition holds, the count for a stock above 0 or the
// ad badge for an empty stock.
void MinesweeperPanel::UpdateHint() {
    const MinesweeperGrid* grid = Grid.Get();
    const bool canUse = grid && grid->CanUseHint();
    if (fw::MyButton* button = Hint.Get()) {
        button->SetInteractable(canUse);
        if (auto* image = button->Owner().GetComponent<engine::Image>()) image->SetMaterial(canUse ? nullptr : grey);
    }
    Show(Count.Get(), canUse && _hint > 0);
    Show(Ads.Get(), canUse && _hint <= 0);
    if (fw::MyTMP* label = HintCount.Get()) label->SetText(std::to_string(_hint));
}

void MinesweeperPanel::OnMineCountChange(int count) {
    // A counter below zero, such as -1, is shown as 0.
    if (fw::MyTMP* label = BombCount.Get()) label->SetText(std::to_string(std::max(count, 0)));
}

// The first move on a board is what makes hints usable, so the button is refreshed after each
// move.
void MinesweeperPanel::OnUpdateStep() { UpdateHint(); }

// Changes only what later taps do; cells already opened or flagged stay as they are.
void MinesweeperPanel::OnSwitchChange(bool isShovel) {
    if (MinesweeperGrid* grid = Grid.Get()) {
        if (isShovel) grid->SetToOpened();
        else grid->SetToFlag();
    }
    hub::VibrateHelper::Vibrate();
}

void MinesweeperPanel::OnBackClick() {
    MinesweeperGrid* grid = Grid.Get();
    // While the board is animating, the press is dropped and the page stays open.
    if (grid && grid->IsAniming()) return;
    // Saves before leaving, and only a board that is in play and has been touched; a finished or
    // untouched one is not stored.
    if (grid && gameState == hub::GameState::Gaming && grid->PlayedGame()) grid->SaveGame();
    ToHome(true);
    hub::Links().LogEvent("Minesweeper_Gamepage_Click_Return");
}

// A board with moves on it is not thrown away at once: the restart card asks first, and the
// restart itself then comes through OnRestartGameEvent. An untouched board is replaced right here,
// with the same loss of the streak.
void MinesweeperPanel::OnResetClick() {
    if (gameState != hub::GameState::Gaming) return;
    const MinesweeperGrid* grid = Grid.Get();
    if (grid && grid->PlayedGame()) {
        hub::GameHelper::OpenRestartGame(hub::GameType::Minesweeper);
    } else {
        ResetStreak();
        CreateGame();
        ShowInterstitialAd();
    }
    hub::Links().LogEvent("Minesweeper_Gamepage_Click_Restart");
}

void MinesweeperPanel::OnHintClick() {
    if (gameState != hub::GameState::Gaming) return;
    MinesweeperGrid* grid = Grid.Get();
    if (_hint > 0) {
        // The stock is lowered and saved before the hint is played: with 1 left it becomes 0, and
        // the UpdateHint below switches the button to the ad badge.
        --_hint;
        hub::SaveData::UpdateMinesweeperHintCount(difficulty, _hint);
        if (grid) grid->UseHint();
    } else if (!ShowRewardAd(0)) {
        hub::GameHelper::ShowMessage(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_No_Reward), kToastSeconds);
    }
    UpdateHint();
    hub::Links().LogEvent("Minesweeper_Gamepage_Click_Hint");
}

// Plays the earned hint directly on the board, so the saved stock is neither raised nor lowered.
// The type is only handed on to the base.
void MinesweeperPanel::OnRewardEarned(int type) {
    hub::SubGameBasePanel::OnRewardEarned(type);
    if (MinesweeperGrid* grid = Grid.Get()) grid->UseHint();
    UpdateHint();
    hub::Links().LogEvent("Minesweeper_Gamepage_Click_Hint_Reward");
}

// The streak is dropped as the cascade starts, without waiting for the failure card at its end. A
// revive takes the path through OnReviewGameEvent and leaves the streak alone.
void MinesweeperPanel::OnGameFailedEvent(int /*key*/, fw::EventParams /*args*/) {
    if (MinesweeperGrid* grid = Grid.Get()) grid->PlayBombAnim();
    ResetStreak();
    UpdateHint();
}

void MinesweeperPanel::OnPlayNextEvent(int /*key*/, fw::EventParams /*args*/) {
    // A restored board that was neither continued nor refused counts as given up; otherwise the
    // streak goes on to the next board.
    if (_hasCache) ResetStreak();
    _hasCache = false;
    CreateGame();
    ShowInterstitialAd();
}

void MinesweeperPanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    CloseSelfPanel();
    ShowInterstitialAd();
}

void MinesweeperPanel::OnReviewGameEvent(int /*key*/, fw::EventParams /*args*/) {
    if (MinesweeperGrid* grid = Grid.Get()) grid->Review();
}

// A restart gives up the current board, so the streak is cleared whatever the state of _hasCache.
void MinesweeperPanel::OnRestartGameEvent(int /*key*/, fw::EventParams /*args*/) {
    ResetStreak();
    CreateGame();
    ShowInterstitialAd();
}

// The restored board is already on the page, so continuing only clears the mark; from then on,
// moving to the next board no longer costs the streak.
void MinesweeperPanel::OnContinueGameEvent(int /*key*/, fw::EventParams /*args*/) {
    _hasCache = false;
    hub::Links().LogEvent("Minesweeper_Continue_Page_Click_Continue");
}

// Refusing the restored board costs the streak. The grid deleted the saved map when it read it, so
// CreateGame lays new mines here and does not restore the same board again. No interstitial
// follows, unlike after a restart or the next game.
void MinesweeperPanel::OnNewPuzzleEvent(int /*key*/, fw::EventParams /*args*/) {
    if (_hasCache) ResetStreak();
    _hasCache = false;
    CreateGame();
    hub::Links().LogEvent("Minesweeper_Continue_Page_Click_New");
}

}  // namespace games::minesweeper
