/*
 * Runs one difficulty's levels in sequence, keeping the level number, undo allowance and
 * extra-tube flag here and leaving the pouring to the board. Opening reads the stored level,
 * fetches its layout into _config and hands that to the board. The board reports back through
 * OnGameFinish, which stores the next number and raises the hub's banner; the banner's bus events
 * then lead to the next level or home. gameState gates the buttons: undo and tube work only while
 * Gaming, and restart is refused once Finished. View updates test each bound child, so a missing
 * label or button is skipped.
 */
#include "games/levels/watersort/water_sort_panel.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "engine/render/sprite_factory.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/ui/event_trigger_listener.h"
#include "framework/ui/ui_bind_table.h"
#include "framework/util/text_case.h"
#include "games/levels/watersort/liquid_shader.h"
#include "games/levels/watersort/water_sort_how_to_play.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/home/home_panel.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"

namespace games::watersort {
namespace {

using hub::Bus;
using hub::Show;

std::string Text(fw::LanguageDefine key) { return fw::I18NMgr::S().GetCurrentLanguageStr(key); }

}  // namespace

// The strings are the names under which the template's values reach these members, so renaming one
// here means renaming it in the template too.
const engine::TypeInfo& WaterSortPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<WaterSortPanel>("WaterSortPanel", &hub::SubGameBasePanel::StaticType())
            .Field("easy", &WaterSortPanel::easy)
            .Field("medium", &WaterSortPanel::medium)
            .Field("hard", &WaterSortPanel::hard)
            .Field("grey", &WaterSortPanel::grey)
            .Field("normalColor", &WaterSortPanel::normalColor)
            .Field("greyColor", &WaterSortPanel::greyColor);
    return info;
}

// Has to run before the hub opens the game, because the hub finds the panel by its GameType and
// the templates refer to these shapes and component types by name.
void RegisterWaterSort() {
    // The shapes the templates name: buttons and badges, the glass, the markers and effects.
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::RoundedRect(96, 96, 48);
    engine::sprites::RoundedRect(96, 96, 24);
    engine::sprites::Circle(128);
    engine::sprites::Ring(280, 10);
    for (const engine::TypeInfo* t :
         {&WaterSortPanel::StaticType(), &BottleBoard::StaticType(), &BottleHandle::StaticType(), &BaseBottle::StaticType(),
          &WaterSortHowToPlay::StaticType(), &hub::LevelUpAnim::StaticType(), &fw::EventTriggerListener::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    RegisterLiquidShader();
    hub::GameHelper::RegisterGamePanel<WaterSortPanel>(hub::GameType::WaterSort);
}

// The table is static, so it is built once and applied to each new panel's own hierarchy. Paths
// are literal: moving or renaming a node in the layout needs the same change here.
bool WaterSortPanel::AutoUIInit() {
    static const fw::UIBindTable<WaterSortPanel> table =
        fw::UIBindTable<WaterSortPanel>()
            .Bind("SafeArea/+Difficulty", &WaterSortPanel::Difficulty)
            .Bind("SafeArea/+Tube", &WaterSortPanel::Tube)
            .Bind("SafeArea/+Tube/+TubeAds", &WaterSortPanel::TubeAds)
            .Bind("SafeArea/+Tube/+TubeText", &WaterSortPanel::TubeText)
            .Bind("SafeArea/+Undo", &WaterSortPanel::Undo)
            .Bind("SafeArea/+Undo/+UndoAds", &WaterSortPanel::UndoAds_Image)
            .Bind("SafeArea/+Undo/+Count", &WaterSortPanel::Count)
            .Bind("SafeArea/+Undo/+Count/+UndoCountText", &WaterSortPanel::UndoCountText)
            .Bind("SafeArea/+Undo/+UndoText", &WaterSortPanel::UndoText)
            .Bind("SafeArea/+Title", &WaterSortPanel::Title)
            .Bind("SafeArea/+Title/+LevelUpAnim", &WaterSortPanel::LevelUpAnim)
            .Bind("SafeArea/+Reset", &WaterSortPanel::Reset)
            .Bind("SafeArea/+Back", &WaterSortPanel::Back)
            .Bind("SafeArea/Center/+BottleBoard", &WaterSortPanel::BottleBoard_BottleBoard);
    return table.Apply(Owner(), *this);
}

// The base call comes first because it takes the opening arguments, and the difficulty used below
// is not set in this method.
void WaterSortPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    _level = hub::SaveData::GetWaterSortGameLevel(difficulty);
    // A stored 0 or negative number is played as level 1. The correction stays in memory; the save
    // is written only when a level is solved.
    if (_level < 1) {
        engine::log::Error("WaterSortPanel: the stored level {} is no level: level 1", _level);
        _level = 1;
    }
    _undoCount = hub::Constants::WaterSortUndoCount;
    _tube = 0;
    ShowTitle();
    hub::ShowDifficulty(Difficulty.Get(), difficulty, {easy, medium, hard});
    if (fw::MyTMP* t = UndoText.Get()) t->SetText(Text(fw::LanguageDefine::Gamepage_Undo));
    if (fw::MyTMP* t = TubeText.Get()) t->SetText(Text(fw::LanguageDefine::Gamepage_Add_Tube));
    if (fw::MyButton* b = Tube.Get()) {
        // The button's own material must be captured before UpdateTube can replace it with grey,
        // or there would be nothing to restore when the next level reopens the button.
        if (engine::Image* image = b->Owner().GetComponent<engine::Image>()) m_TubeMaterial = image->GetMaterial();
    }
    UpdateUndoCount();
    UpdateTube();
    // On failure LoadLevel has already shown the toast and left for the info page, so no game may
    // be started after it.
    if (!LoadLevel()) return;
    CreateGame();
}

// ---- View ----

void WaterSortPanel::ShowTitle() {
    if (fw::MyTMP* title = Title.Get()) title->SetText(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_Level, _level));
}

// The count badge and the advertisement icon exclude each other: with 1 or more undos the number
// shows, at 0 the icon takes its place. Call it after each change of _undoCount.
void WaterSortPanel::UpdateUndoCount() {
    if (fw::MyTMP* t = UndoCountText.Get()) t->SetText(std::to_string(_undoCount));
    Show(Count.Get(), _undoCount >= 1);
    Show(UndoAds_Image.Get(), _undoCount < 1);
}

// The extra tube is open while _tube is 0 and used up at 1. Interactivity, material, icon and text
// colour all derive from that one test, so call this after each change of _tube.
void WaterSortPanel::UpdateTube() {
    const bool open = _tube < 1;
    if (fw::MyButton* b = Tube.Get()) {
        b->SetInteractable(open);
        if (engine::Image* image = b->Owner().GetComponent<engine::Image>()) image->SetMaterial(open ? m_TubeMaterial : grey);
    }
    Show(TubeAds.Get(), open);
    if (fw::MyTMP* t = TubeText.Get()) t->SetColor(open ? normalColor : greyColor);
}

// ---- Levels ----

bool WaterSortPanel::LoadLevel() {
    // _config is replaced only when the lookup succeeds; on failure it keeps the previous layout.
    std::optional<LevelsItem> item = WaterSortConfigs::S().GetLevelItem(difficulty, _level);
    if (!item) {
        engine::log::Error("WaterSortPanel: no level {} of {}: back to the info page", _level, DifficultyName());
        // With the state at None, the undo and tube handlers ignore clicks while the panel is
        // leaving.
        gameState = hub::GameState::None;
        hub::GameHelper::ShowMessage(std::string(hub::HomePanel::kComingSoonText), kToastSeconds);
        ToHome(false);
        return false;
    }
    _config = std::move(*item);
    return true;
}

// Starts whatever _config holds, so LoadLevel must have succeeded before. Restart comes through
// here as well, which means the start event is logged once per attempt, not once per level.
void WaterSortPanel::CreateGame() {
    if (BottleBoard* board = BottleBoard_BottleBoard.Get()) board->InitGame(_config, false, false, false, sortOrder());
    gameState = hub::GameState::Gaming;
    LogLevelEvent("WaterSort_Gamepage_Level_Start");
}

void WaterSortPanel::OnGameFinished(bool solved) {
    if (!solved) return;  // stuck: undo, the extra tube or restart lead on
    gameState = hub::GameState::Finished;
    // Logged before the increment, so the event carries the level just solved: finishing 7 reports
    // 7 and stores 8.
    LogLevelEvent("WaterSort_Gamepage_Level_Finish");
    ++_level;
    // Saved before the banner opens, so progress is kept whichever way the player leaves it.
    // OnEvent relies on _level being advanced already and does not add to it.
    hub::SaveData::SaveWaterSortGameLevel(difficulty, _level);
    GameOver(true);
}

// ---- Buttons ----

void WaterSortPanel::OnUndoClick() {
    // GetRetreat is true when there is nothing to undo. Testing it ahead of the allowance keeps an
    // advertisement from being offered when no pour could be taken back.
    if (gameState != hub::GameState::Gaming || WaterSortDataManager::GetRetreat()) return;
    BottleBoard* board = BottleBoard_BottleBoard.Get();
    // A pour still running would clear, at its end, the slots an undo puts back.
    if (!board || board->CheckWaterState()) return;
    hub::Links().LogEvent("WaterSort_Gamepage_Click_Undo");
    // With no undos left, the click only asks for an advertisement. The pour stays on the record
    // list, and the player clicks again once the reward has raised the count.
    if (_undoCount <= 0) {
        if (!ShowRewardAd(RewardTypeUndo)) hub::GameHelper::ShowMessage(Text(fw::LanguageDefine::Gamepage_No_Reward), kToastSeconds);
        return;
    }
    // UserRetreat removes the record as it returns it, so it must be passed to the board here. The
    // allowance drops only when a record was really taken.
    if (const std::optional<OperationEvent> record = WaterSortDataManager::UserRetreat()) {
        --_undoCount;
        UpdateUndoCount();
        board->OnBackStep(*record);
    }
}

// A click grants nothing by itself: the tube is added in OnRewardEarned, when the advertisement
// pays out.
void WaterSortPanel::OnTubeClick() {
    if (gameState != hub::GameState::Gaming) return;
    if (!ShowRewardAd(RewardTypeTube)) hub::GameHelper::ShowMessage(Text(fw::LanguageDefine::Gamepage_No_Reward), kToastSeconds);
    hub::Links().LogEvent("WaterSort_Gamepage_Click_Tube");
}

void WaterSortPanel::OnRewardEarned(int type) {
    hub::SubGameBasePanel::OnRewardEarned(type);
    if (type == RewardTypeTube) {
        // A second tube reward in the same level is ignored, which holds the limit of one extra
        // tube.
        if (_tube >= 1) return;
        _tube = 1;
        if (BottleBoard* board = BottleBoard_BottleBoard.Get()) board->AddBottles();
        UpdateTube();
        hub::Links().LogEvent("WaterSort_Gamepage_Click_Tube_Reward");
    } else if (type == RewardTypeUndo) {
        // Added to the count rather than assigned, so undos still in hand are not lost.
        _undoCount += hub::Constants::WaterSortUndoCount;
        UpdateUndoCount();
        hub::Links().LogEvent("WaterSort_Gamepage_Click_Undo_Reward");
    }
}

void WaterSortPanel::OnResetClick() {
    // After a win _level is already the next number while _config still holds the solved layout; a
    // restart now would play the old tubes under the new number.
    if (gameState == hub::GameState::Finished) return;
    _undoCount = hub::Constants::WaterSortUndoCount;
    _tube = 0;
    UpdateUndoCount();
    UpdateTube();
    // Replays the layout kept in _config without another table lookup.
    CreateGame();
    hub::Links().LogEvent("WaterSort_Gamepage_Click_Restart");
}

void WaterSortPanel::OnBackClick() {
    ToHome(true);
    hub::Links().LogEvent("WaterSort_Gamepage_Click_Return");
}

// ---- Events ----

void WaterSortPanel::InitEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &WaterSortPanel::OnBackClick));
    if (fw::MyButton* b = Undo.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &WaterSortPanel::OnUndoClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &WaterSortPanel::OnResetClick));
    if (fw::MyButton* b = Tube.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &WaterSortPanel::OnTubeClick));
    if (BottleBoard* board = BottleBoard_BottleBoard.Get()) {
        board->OnGameFinish.AddUnique(engine::BindDelegate<void(bool)>(this, &WaterSortPanel::OnGameFinished));
    }
    Bus().Register(hub::GameEvent::ToNextPuzzle, fw::OnEvent::Bind(this, &WaterSortPanel::OnEvent));
    Bus().Register(hub::GameEvent::PassedPuzzle, fw::OnEvent::Bind(this, &WaterSortPanel::OnPassedPuzzle));
}

// The bus does not belong to the panel, so a registration left behind could call into a panel that
// is gone. Each removal must name the same object and method as the binding in InitEvents.
void WaterSortPanel::RemoveEvents() {
    if (BottleBoard* board = BottleBoard_BottleBoard.Get()) {
        board->OnGameFinish.Remove(engine::BindDelegate<void(bool)>(this, &WaterSortPanel::OnGameFinished));
    }
    Bus().UnRegister(hub::GameEvent::ToNextPuzzle, fw::OnEvent::Bind(this, &WaterSortPanel::OnEvent));
    Bus().UnRegister(hub::GameEvent::PassedPuzzle, fw::OnEvent::Bind(this, &WaterSortPanel::OnPassedPuzzle));
}

// Answers the banner's move to the next level. The undo allowance and the extra tube start afresh,
// as on a restart, but the layout is loaded anew.
void WaterSortPanel::OnEvent(int /*key*/, fw::EventParams /*args*/) {
    ShowTitle();
    if (hub::LevelUpAnim* anim = LevelUpAnim.Get()) anim->PlayAnim();
    _undoCount = hub::Constants::WaterSortUndoCount;
    _tube = 0;
    UpdateUndoCount();
    UpdateTube();
    if (!LoadLevel()) return;
    CreateGame();
    // Reached only once the new level is running. CheckShowwInterstitialAd sees the advanced
    // number, so solving level 3 makes _level 4 and is the first win to allow one.
    ShowInterstitialAd();
}

void WaterSortPanel::OnPassedPuzzle(int /*key*/, fw::EventParams /*args*/) {
    ToHome(true);
    hub::Links().LogEvent("WaterSort_Level_Finished_Page_Click_Back", "difficulty", DifficultyName());
}

// ---- Analytics ----

std::string WaterSortPanel::DifficultyName() const { return fw::ToLowerText(fw::EnumToString(difficulty)); }

void WaterSortPanel::LogLevelEvent(const std::string& name) {
    hub::Links().LogEvent(name, {{"level", std::to_string(_level)}, {"difficulty", DifficultyName()}});
}

}  // namespace games::watersort
