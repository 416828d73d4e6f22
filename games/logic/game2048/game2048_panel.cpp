/*
 * Connects the 2048 board with the hub's buttons, dialogs, advertisements and stored scores.
 * Opening the panel gives the board its difficulty, loads the best score and the free undos into
 * _max and _undo, and only then starts the game. From there the board reports changes through its
 * listener lists, and the labels are redrawn from _score, _max and _undo. Dialog answers arrive as
 * bus events, most of which lead to NewGame. Listeners added in InitEvents have their counterparts
 * in RemoveEvents.
 */
#include "games/logic/game2048/game2048_panel.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "engine/render/sprite_factory.h"
#include "engine/resources/template.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/panel_template_source.h"
#include "framework/ui/ui_bind_table.h"
#include "games/logic/game2048/game2048_helper.h"
#include "hub/base/panel_view.h"
#include "hub/constants.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"

namespace games::game2048 {
namespace {

using hub::Bus;
using hub::Show;

// UpdateScore is overloaded, so the typed pointer picks the one taking the score. Adding and
// removing the listener both use it, which keeps the two delegates the same.
constexpr void (Game2048Panel::*kShowScore)(int) = &Game2048Panel::UpdateScore;

// The pool's copies are made from this many kept and this many made at once.
constexpr int kPoolMax = 100, kPoolInit = 10;

}  // namespace

const engine::TypeInfo& Game2048Panel::StaticType() {
    // Built once, on the first call, and shared by all later ones.
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<Game2048Panel>("Game2048Panel", &hub::SubGameBasePanel::StaticType())
            .Field("grey", &Game2048Panel::grey)
            .Field("greyColor", &Game2048Panel::greyColor)
            .Field("normal", &Game2048Panel::normal);
    return info;
}

void RegisterGame2048() {
    // The shapes the templates name: tiles, the board, buttons and badges.
    engine::sprites::RoundedRect(96, 96, 24);
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::Circle(128);
    for (const engine::TypeInfo* t : {&Game2048Panel::StaticType(), &Game2048Grid::StaticType(),
                                      &Game2048Cell::StaticType(), &Game2048Touch::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<Game2048Panel>(hub::GameType::Game2048);
}

bool Game2048Panel::AutoUIInit() {
    // The table is built once and applied to each new panel. Two entries name the +Grid node, one
    // for its board component and one for its Image.
    static const fw::UIBindTable<Game2048Panel> table =
        fw::UIBindTable<Game2048Panel>()
            .Bind("SafeArea/+Back", &Game2048Panel::Back)
            .Bind("SafeArea/+Reset", &Game2048Panel::Reset)
            .Bind("SafeArea/Score/+Difficulty", &Game2048Panel::Difficulty)
            .Bind("SafeArea/Score/+Score", &Game2048Panel::Score)
            .Bind("SafeArea/AllTime/+AllTimeScore", &Game2048Panel::AllTimeScore)
            .Bind("SafeArea/+Undo", &Game2048Panel::Undo)
            .Bind("SafeArea/+Undo/+Ads", &Game2048Panel::Ads)
            .Bind("SafeArea/+Undo/+Count", &Game2048Panel::Count)
            .Bind("SafeArea/+Undo/+Count/+UndoCount", &Game2048Panel::UndoCount)
            .Bind("SafeArea/+Undo/+UndoText", &Game2048Panel::UndoText)
            .Bind("SafeArea/Content/+Grid", &Game2048Panel::Grid_Game2048Grid)
            .Bind("SafeArea/Content/+Grid", &Game2048Panel::Grid_Image);
    return table.Apply(Owner(), *this);
}

void Game2048Panel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    const engine::AssetPtr asset = LoadPageRes(fw::PanelTemplateResName(kCellTemplate));
    if (!asset || asset->kind != engine::AssetKind::Template || !asset->prototype) {
        // No pool is added in this case; the rest of the panel carries on.
        engine::log::Error("Game2048Panel: no template \"{}\": the board stays empty", kCellTemplate);
        return;
    }
    // The pool copies a dormant copy kept under this panel, so it goes with the panel.
    engine::SceneObject& holder = engine::SceneObject::CreateWith<engine::RectTransform>("CellTemplate", &Owner());
    // Switched off before the template is copied into it, so the copy has an inactive parent from
    // the start.
    holder.SetActive(false);
    engine::SceneObject* prefab = asset->prototype->Instantiate(&holder, false);
    fw::SceneObjectPoolMgr::S()->AddPool(Game2048Grid::kPoolName, prefab, kPoolMax, kPoolInit);
}

void Game2048Panel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    // The pool copies a prefab that lives under this panel, so it must not outlast the panel. The
    // next opening adds the pool again with a prefab of its own.
    fw::SceneObjectPoolMgr::S()->RemovePool(Game2048Grid::kPoolName, false);
}

// The order matters: InitGame hands the board its panel and difficulty, which StartGame needs, and
// loads _max before a score is compared with it. The two updates at the end draw the labels even
// if the board raised nothing.
void Game2048Panel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    InitGame();
    InitView();
    if (Game2048Grid* grid = Grid_Game2048Grid.Get()) grid->StartGame();
    UpdateScore();
    UpdateUndo();
}

void Game2048Panel::InitGame() {
    if (Game2048Grid* grid = Grid_Game2048Grid.Get()) grid->Init(*this, difficulty);
    // Both are copies of stored values for this difficulty. UpdateScore and OnUndoClick write
    // changes back as they happen.
    _max = hub::SaveData::GetGame2048MaxScoreInAllTime(difficulty);
    _undo = hub::SaveData::GetGame2048UndoCount(difficulty);
}

void Game2048Panel::InitView() {
    fw::MyTMP* label = Difficulty.Get();
    if (!label) return;
    switch (difficulty) {
    case hub::GameDifficulty::Easy: label->SetKeyValue(fw::LanguageDefine::Gamepage_EasyMode, {}); break;
    case hub::GameDifficulty::Medium: label->SetKeyValue(fw::LanguageDefine::Gamepage_MediumMode, {}); break;
    case hub::GameDifficulty::Hard: label->SetKeyValue(fw::LanguageDefine::Gamepage_HardMode, {}); break;
    // Any other difficulty leaves the label as the template set it.
    default: break;
    }
}

// AddUnique keeps a repeated call from adding a second listener, which would run a handler twice
// per click. A listener added here needs its match in RemoveEvents.
void Game2048Panel::InitEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &Game2048Panel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &Game2048Panel::OnResetClick));
    if (fw::MyButton* b = Undo.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &Game2048Panel::OnUndoClick));
    if (Game2048Grid* grid = Grid_Game2048Grid.Get()) {
        grid->ScoreChanged.AddUnique(engine::BindDelegate<void(int)>(this, kShowScore));
        grid->UndoChanged.AddUnique(engine::BindDelegate<void()>(this, &Game2048Panel::UpdateUndo));
        grid->Finished.AddUnique(engine::BindDelegate<void()>(this, &Game2048Panel::HandlerGameOver));
    }
    Bus().Register(hub::GameEvent::ReStart, fw::OnEvent::Bind(this, &Game2048Panel::OnRestartEvent));
    Bus().Register(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &Game2048Panel::OnPlayAgainEvent));
    Bus().Register(hub::GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &Game2048Panel::OnNewPuzzleEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &Game2048Panel::OnToHomeEvent));
    Bus().Register(hub::GameEvent::ShowContinueGame, fw::OnEvent::Bind(this, &Game2048Panel::OnContinueGameEvent));
}

// Mirrors InitEvents entry by entry with equal delegates, since a listener is found again by its
// object and method.
void Game2048Panel::RemoveEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &Game2048Panel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &Game2048Panel::OnResetClick));
    if (fw::MyButton* b = Undo.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &Game2048Panel::OnUndoClick));
    if (Game2048Grid* grid = Grid_Game2048Grid.Get()) {
        grid->ScoreChanged.Remove(engine::BindDelegate<void(int)>(this, kShowScore));
        grid->UndoChanged.Remove(engine::BindDelegate<void()>(this, &Game2048Panel::UpdateUndo));
        grid->Finished.Remove(engine::BindDelegate<void()>(this, &Game2048Panel::HandlerGameOver));
    }
    Bus().UnRegister(hub::GameEvent::ReStart, fw::OnEvent::Bind(this, &Game2048Panel::OnRestartEvent));
    Bus().UnRegister(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &Game2048Panel::OnPlayAgainEvent));
    Bus().UnRegister(hub::GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &Game2048Panel::OnNewPuzzleEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &Game2048Panel::OnToHomeEvent));
    Bus().UnRegister(hub::GameEvent::ShowContinueGame, fw::OnEvent::Bind(this, &Game2048Panel::OnContinueGameEvent));
}

void Game2048Panel::UpdateScore(int score) {
    _score = score;
    UpdateScore();
}

void Game2048Panel::UpdateScore() {
    if (fw::MyTMP* label = Score.Get()) label->SetText(std::to_string(_score));
    // Only a score above the best is stored, and _max does not fall again. With a best of 100, a
    // merge to 104 stores 104 and shows it in both labels; undoing to 96 lowers the score label
    // but leaves the best at 104.
    if (_score > _max) {
        Game2048Helper::RefreshScore(difficulty, _score);
        _max = _score;
    }
    if (fw::MyTMP* label = AllTimeScore.Get()) label->SetText(std::to_string(_max));
}

void Game2048Panel::UpdateUndo() {
    const Game2048Grid* grid = Grid_Game2048Grid.Get();
    // Asks for the record rather than CanUndo, which is also false while a move plays; the button
    // would otherwise turn grey during each move.
    const bool canUndo = grid && grid->GetGame().GetRecord().has_value();
    if (fw::MyTMP* label = UndoText.Get()) label->SetColor(canUndo ? normal : greyColor);
    if (fw::MyButton* button = Undo.Get()) {
        if (auto* image = button->Owner().GetComponent<engine::Image>()) image->SetMaterial(canUndo ? nullptr : grey);
    }
    // At most one badge shows: the advertisement one when no free undo is left, the count when
    // some are. Without a record both are hidden.
    Show(Ads.Get(), canUndo && _undo <= 0);
    Show(Count.Get(), canUndo && _undo > 0);
    if (fw::MyTMP* label = UndoCount.Get()) label->SetText(std::to_string(_undo));
}

// Runs on the board's Finished, which comes a second before GameOver, so the score is already
// stored when the result is due.
void Game2048Panel::HandlerGameOver() { hub::SaveData::UpdateGame2048Score(_score); }

void Game2048Panel::OnBackClick() {
    Game2048Grid* grid = Grid_Game2048Grid.Get();
    if (grid && grid->IsMoving()) return;  // the move's tile is still to land
    // Saved before ToHome, while the board is still there. A finished game is not saved, nor is
    // one without points. The test above matters here too, as SaveGame refuses during a move.
    if (grid && gameState == hub::GameState::Gaming && _score > 0) grid->SaveGame();
    ToHome(true);
    hub::Links().LogEvent("NumberSlide_Gamepage_Click_Return");
}

void Game2048Panel::OnResetClick() {
    // Only asks; the game restarts when the ReStart event reaches OnRestartEvent.
    hub::GameHelper::OpenRestartGame(hub::GameType::Game2048);
    hub::Links().LogEvent("NumberSlide_Gamepage_Click_Restart");
}

void Game2048Panel::OnUndoClick() {
    Game2048Grid* grid = Grid_Game2048Grid.Get();
    if (gameState != hub::GameState::Gaming || !grid || grid->IsMoving()) return;
    // A playing move was ruled out above, so a false answer here means that there is no record.
    if (!grid->CanUndo()) {
        hub::GameHelper::ShowMessage(kNoUndoText, kToastSeconds);
        return;
    }
    if (_undo > 0) {
        // Counted down before the undo, because the board raises UndoChanged from it and
        // UpdateUndo then shows the new number.
        --_undo;
        grid->Undo();
        hub::SaveData::UpdateGame2048UndoCount(difficulty, _undo);
    } else if (!ShowRewardAd(0)) {
        // Reached when no advertisement could be shown. Otherwise nothing is undone yet: the undo
        // follows in OnRewardEarned once the reward is earned.
        hub::GameHelper::ShowMessage(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_No_Reward), kToastSeconds);
    }
    hub::Links().LogEvent("NumberSlide_Gamepage_Click_Undo");
}

void Game2048Panel::OnRewardEarned(int type) {
    hub::SubGameBasePanel::OnRewardEarned(type);
    // A plain Undo would be refused during a move and the earned reward lost. The free count stays
    // as it is, since the advertisement paid for this undo.
    if (Game2048Grid* grid = Grid_Game2048Grid.Get()) grid->UndoWhenSettled();
    hub::Links().LogEvent("Number_Gamepage_Undo_Reward_Show");
}

// Reset has to come before StartGame: it cancels a pending tile of the old game and clears the
// score and the undo record. The labels follow through the board's listeners. _undo is not loaded
// again, so free undos already spent stay spent in the new game.
void Game2048Panel::NewGame(bool interstitial) {
    _max = hub::SaveData::GetGame2048MaxScoreInAllTime(difficulty);
    if (Game2048Grid* grid = Grid_Game2048Grid.Get()) {
        grid->Reset();
        grid->StartGame();
    }
    if (interstitial) ShowInterstitialAd();
}

void Game2048Panel::OnRestartEvent(int /*key*/, fw::EventParams /*args*/) { NewGame(true); }

void Game2048Panel::OnPlayAgainEvent(int /*key*/, fw::EventParams /*args*/) { NewGame(true); }

void Game2048Panel::OnNewPuzzleEvent(int /*key*/, fw::EventParams /*args*/) { NewGame(false); }

void Game2048Panel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    CloseSelfPanel();
    ShowInterstitialAd();
}

void Game2048Panel::OnContinueGameEvent(int /*key*/, fw::EventParams /*args*/) {
    // The saved game is already on the board by now, so only the prompt's New game answer needs a
    // handler, OnNewPuzzleEvent.
    hub::GameHelper::OpenRecoverGame(hub::GameType::Game2048);
}

}  // namespace games::game2048
