/*
 * Takes a two-dots game from the stored level to the next or back home. Opening and ToNextLevel
 * share one path: InitConfig reads the level named by difficulty and _level into _data, CreateGame
 * hands it to the grid, and UpdateUndo matches the button to the new board. InitConfig leaves the
 * panel itself when it fails, so its callers just return. _level ties the steps together:
 * UpdateLevel or DoSkipLevel raises and stores it before ToNextLevel loads anything.
 */
#include "games/levels/twodots/two_dots_panel.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "engine/render/sprite_factory.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_bind_table.h"
#include "framework/util/text_case.h"
#include "games/levels/twodots/twodots_how_to_play.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/home/home_panel.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"

namespace games::twodots {
namespace {

using hub::Bus;
using hub::Show;

// A function-local static is built at its first use, so a source can be set at any time before a
// panel opens. It starts empty, which InitConfig reads as "use the page's loader".
TwoDotsPanel::LevelSource& LevelSourceSlot() {
    static TwoDotsPanel::LevelSource source;
    return source;
}

std::string Text(fw::LanguageDefine key) { return fw::I18NMgr::S().GetCurrentLanguageStr(key); }

}  // namespace

const engine::TypeInfo& TwodotsHowToPlay::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<TwodotsHowToPlay>("TwodotsHowToPlay", &hub::TimelineHowToPlay::StaticType());
    return info;
}

const engine::TypeInfo& TwoDotsPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<TwoDotsPanel>("TwoDotsPanel", &hub::SubGameBasePanel::StaticType())
            .Field("grey", &TwoDotsPanel::grey)
            .Field("normalColor", &TwoDotsPanel::normalColor)
            .Field("greyColor", &TwoDotsPanel::greyColor)
            .Field("easy", &TwoDotsPanel::easy)
            .Field("medium", &TwoDotsPanel::medium)
            .Field("hard", &TwoDotsPanel::hard);
    return info;
}

void RegisterTwoDots() {
    // The shapes the templates name: buttons, dots and the marks.
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::RoundedRect(96, 96, 48);
    engine::sprites::Circle(128);
    for (const engine::TypeInfo* t : {&TwoDotsPanel::StaticType(), &TwodotsGrid::StaticType(), &TwodotsNode::StaticType(),
                                      &TwodotsHowToPlay::StaticType(), &hub::LevelUpAnim::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<TwoDotsPanel>(hub::GameType::TwoDots);
}

// Replaces the source for the whole process, not for one panel; an empty function brings the
// page's loader back. A level already loaded stays as it is.
void TwoDotsPanel::UseLevelSource(LevelSource source) { LevelSourceSlot() = std::move(source); }

bool TwoDotsPanel::AutoUIInit() {
    // Built once, at the first call, and shared by later panels: it holds member pointers, not
    // objects. The Grid path stands twice because two components of that one object are bound.
    static const fw::UIBindTable<TwoDotsPanel> table = fw::UIBindTable<TwoDotsPanel>()
                                                           .Bind("SafeArea/+Back", &TwoDotsPanel::Back)
                                                           .Bind("SafeArea/+Reset", &TwoDotsPanel::Reset)
                                                           .Bind("SafeArea/+Skip", &TwoDotsPanel::Skip)
                                                           .Bind("SafeArea/+Undo", &TwoDotsPanel::Undo)
                                                           .Bind("SafeArea/+Undo/+UndoText", &TwoDotsPanel::UndoText)
                                                           .Bind("SafeArea/+Title", &TwoDotsPanel::Title)
                                                           .Bind("SafeArea/+Title/+LevelUpAnim", &TwoDotsPanel::LevelUpAnim)
                                                           .Bind("SafeArea/+Difficulty", &TwoDotsPanel::Difficulty)
                                                           .Bind("SafeArea/Content/+Desc", &TwoDotsPanel::Desc)
                                                           .Bind("SafeArea/Content/+Grid", &TwoDotsPanel::Grid_CanvasGroup)
                                                           .Bind("SafeArea/Content/+Grid", &TwoDotsPanel::Grid_TwodotsGrid)
                                                           .Bind("SafeArea/Content/+Grid/+Board", &TwoDotsPanel::Board)
                                                           .Bind("SafeArea/Content/+Grid/+LineParent", &TwoDotsPanel::LineParent)
                                                           .Bind("SafeArea/Content/+Grid/+NodeParent", &TwoDotsPanel::NodeParent)
                                                           .Bind("SafeArea/Content/+Grid/+Wrong", &TwoDotsPanel::Wrong)
                                                           .Bind("SafeArea/Content/+Grid/+Succeed", &TwoDotsPanel::Succeed);
    return table.Apply(Owner(), *this);
}

void TwoDotsPanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    AddTemplatePool(TwodotsGrid::kNodePool, kNodeTemplate, kPoolCache, kNodePrepared);
    AddTemplatePool(TwodotsGrid::kLinePool, kLineTemplate, kPoolCache, kLinePrepared);
    // The marks start at scale 0 in x and y, so they stay invisible until PlayMark grows them.
    for (engine::Image* mark : {Wrong.Get(), Succeed.Get()}) {
        if (mark) mark->GetTransform().SetLocalScale({0, 0, 1});
    }
}

void TwoDotsPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    _level = hub::SaveData::GetTwoDotsGameLevel(difficulty);
    // Levels count from 1. The correction stays in memory: the save is written only when a level
    // is finished or skipped.
    if (_level < 1) {
        engine::log::Error("TwoDotsPanel: the stored level {} is no level: level 1", _level);
        _level = 1;
    }
    InitView();
    // InitConfig has already started the way home when it fails; going on would build a board from
    // data that was not loaded.
    if (!InitConfig()) return;
    CreateGame();
    UpdateUndo();
}

void TwoDotsPanel::OnClose() {
    hub::SubGameBasePanel::OnClose();
    // The pool manager may be gone by the time the panel closes, hence the null test. The two
    // names are those OnUIInit added.
    if (fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S()) {
        pools->RemovePool(TwodotsGrid::kNodePool, false);
        pools->RemovePool(TwodotsGrid::kLinePool, false);
    }
}

// ---- View ----

void TwoDotsPanel::ShowTitle() {
    if (fw::MyTMP* title = Title.Get()) title->SetText(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_Level, _level));
    // The description is shown on level 1 alone, and ToNextLevel hides it through this same call.
    Show(Desc.Get(), _level == 1);
}

void TwoDotsPanel::InitView() {
    ShowTitle();
    hub::ShowDifficulty(Difficulty.Get(), difficulty, {easy, medium, hard});
}

// Must follow each change of the lines, since the button does not watch the grid. Without a grid,
// Undo counts as closed. Button, material and text colour are set from the one value `open`, so
// they cannot disagree.
void TwoDotsPanel::UpdateUndo() {
    const TwodotsGrid* grid = Grid_TwodotsGrid.Get();
    const bool open = grid && grid->CanRevocation();
    if (fw::MyButton* b = Undo.Get()) {
        b->SetInteractable(open);
        // A null material gives the image its default look back; grey is laid on only while Undo
        // is closed.
        if (engine::Image* image = b->Owner().GetComponent<engine::Image>()) image->SetMaterial(open ? nullptr : grey);
    }
    if (fw::MyTMP* t = UndoText.Get()) t->SetColor(open ? normalColor : greyColor);
}

// Grows the mark to full size, then shrinks it to nothing: 0.2 s each way, 0.4 s in all. The old
// tween is killed first, so a second mistake during the show starts a new growth from the current
// scale instead of two tweens pulling at one transform.
void TwoDotsPanel::PlayMark(engine::Image* mark) {
    if (!mark) return;
    engine::Transform& t = mark->GetTransform();
    engine::Tweens::KillTweensOf(&t);
    // The shrink starts later, from a callback, when the image may no longer exist; the Ref is
    // asked again there instead of keeping a raw pointer.
    engine::Ref<engine::Image> ref(mark);
    engine::DoScale(t, 1.0f, kMarkSeconds).SetEase(engine::Ease::OutBack).OnComplete([ref] {
        if (engine::Image* image = ref.Get()) engine::DoScale(image->GetTransform(), 0.0f, kMarkSeconds).SetEase(engine::Ease::InBack);
    });
}

void TwoDotsPanel::ShowWrong(engine::Vector2 /*point*/) { PlayMark(Wrong.Get()); }
void TwoDotsPanel::ShowSuccess() { PlayMark(Succeed.Get()); }

// ---- Levels ----

bool TwoDotsPanel::InitConfig() {
    _config = TwoDotsHelper::GetTwoDotsConfigFile(difficulty, _level);
    std::optional<std::string> text;
    // A set source decides alone: when it answers none, the level counts as missing and the page's
    // loader is not tried.
    if (const LevelSource& source = LevelSourceSlot()) {
        text = source(_config);
    } else if (const engine::AssetPtr asset = LoadPageRes(_config); asset && asset->text) {
        text = asset->text->text;
    }
    if (!text) {
        LeaveForBadLevel("the level asset " + _config + " is missing");
        return false;
    }
    engine::Result<TwodotsLevelData> data = ParseTwodotsLevelData(*text);
    if (!data) {
        LeaveForBadLevel("the level asset " + _config + " is malformed: " + data.Error());
        return false;
    }
    // _data changes only after a successful parse, so a malformed text never leaves it half
    // filled.
    _data = std::move(data).Value();
    return true;
}

// Leaves Gaming first, so the Undo and Reset handlers refuse clicks from here on. Then the grid is
// recycled, the player told and the panel left. _level is not stored here.
void TwoDotsPanel::LeaveForBadLevel(const std::string& why) {
    engine::log::Error("TwoDotsPanel: {}: back to the info page", why);
    gameState = hub::GameState::None;
    if (TwodotsGrid* grid = Grid_TwodotsGrid.Get()) grid->Recycle();
    hub::GameHelper::ShowMessage(std::string(hub::HomePanel::kComingSoonText), kToastSeconds);
    ToHome(false);
}

void TwoDotsPanel::CreateGame() {
    if (TwodotsGrid* grid = Grid_TwodotsGrid.Get()) grid->Init(*this, _data, _level);
}

// Reports _level as it stands at the call, so it has to run before UpdateLevel if the event is to
// name the level just finished.
void TwoDotsPanel::HandlerGameFinished() { LogLevelEvent("Dots_Gamepage_Level_Finish", _level); }

// Only counts and stores; title and board keep the old level until ToNextLevel runs.
void TwoDotsPanel::UpdateLevel() {
    ++_level;
    hub::SaveData::SaveTwoDotsGameLevel(difficulty, _level);
}

// Does not raise _level itself: called without UpdateLevel or DoSkipLevel before it, it would load
// the same level again.
void TwoDotsPanel::ToNextLevel() {
    ShowTitle();
    if (hub::LevelUpAnim* anim = LevelUpAnim.Get()) anim->PlayAnim();
    if (!InitConfig()) return;
    CreateGame();
    UpdateUndo();
}

// Expects _level already raised. With a count of 30, skipping level 29 gives 30 > 30, false, and
// play goes on; skipping level 30 gives 31 > 30, true. Without a gameConfig, or for another
// difficulty, the count is 1.
bool TwoDotsPanel::CheckPassedPuzzle() const {
    int count = 1;
    if (gameConfig) {
        switch (difficulty) {
            case hub::GameDifficulty::Easy: count = gameConfig->easy; break;
            case hub::GameDifficulty::Medium: count = gameConfig->medium; break;
            case hub::GameDifficulty::Hard: count = gameConfig->hard; break;
            default: break;
        }
    }
    return _level > count;
}

// Once the last level is skipped, _passed turns later payouts away, so neither the stored level
// nor GameOver is touched twice.
void TwoDotsPanel::DoSkipLevel() {
    if (_passed) return;
    ++_level;
    hub::SaveData::SaveTwoDotsGameLevel(difficulty, _level);
    if (!CheckPassedPuzzle()) {
        ToNextLevel();
        return;
    }
    _passed = true;
    GameOver(true);
}

// ---- Buttons and events ----

void TwoDotsPanel::OnUndoClick() {
    TwodotsGrid* grid = Grid_TwodotsGrid.Get();
    // CanRevocation is asked again although the button is disabled without lines: the handler is
    // public and can be called without a click.
    if (gameState != hub::GameState::Gaming || !grid || !grid->CanRevocation()) return;
    grid->Revocation();
    UpdateUndo();
    hub::Links().LogEvent("Dots_Gamepage_Click_Undo");
}

void TwoDotsPanel::OnResetClick() {
    if (gameState != hub::GameState::Gaming) return;
    // Takes the lines back one by one through the same call as Undo. The loop ends only because
    // each Revocation removes a line; keep that true when changing the grid.
    if (TwodotsGrid* grid = Grid_TwodotsGrid.Get()) {
        while (grid->CanRevocation()) grid->Revocation();
    }
    UpdateUndo();
    hub::Links().LogEvent("Dots_Gamepage_Click_Restart");
}

void TwoDotsPanel::OnSkipClick() {
    // A false answer means no advertisement could be shown, so the player gets a toast. The level
    // does not move here; that waits for OnRewardEarned.
    if (!ShowRewardAd(kSkipReward)) hub::GameHelper::ShowMessage(Text(fw::LanguageDefine::Gamepage_No_Reward), kToastSeconds);
    hub::Links().LogEvent("Dots_Gamepage_Click_Skip");
}

void TwoDotsPanel::OnBackClick() {
    ToHome(true);
    hub::Links().LogEvent("Dots_Gamepage_Click_Return");
}

// The type is passed to the base but not looked at here: whatever reward arrives skips the level.
void TwoDotsPanel::OnRewardEarned(int type) {
    hub::SubGameBasePanel::OnRewardEarned(type);
    DoSkipLevel();
    hub::Links().LogEvent("Dots_Gamepage_Click_Skip_Reward");
}

void TwoDotsPanel::InitEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &TwoDotsPanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &TwoDotsPanel::OnResetClick));
    if (fw::MyButton* b = Skip.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &TwoDotsPanel::OnSkipClick));
    if (fw::MyButton* b = Undo.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &TwoDotsPanel::OnUndoClick));
    // These two registrations need their counterparts in RemoveEvents, with the same object and
    // method; otherwise the bus would keep calling a panel that is gone.
    Bus().Register(hub::GameEvent::ToNextPuzzle, fw::OnEvent::Bind(this, &TwoDotsPanel::OnEvent));
    Bus().Register(hub::GameEvent::PassedPuzzle, fw::OnEvent::Bind(this, &TwoDotsPanel::OnPassedPuzzle));
}

void TwoDotsPanel::RemoveEvents() {
    Bus().UnRegister(hub::GameEvent::ToNextPuzzle, fw::OnEvent::Bind(this, &TwoDotsPanel::OnEvent));
    Bus().UnRegister(hub::GameEvent::PassedPuzzle, fw::OnEvent::Bind(this, &TwoDotsPanel::OnPassedPuzzle));
}

// The level was raised before this event, so after level 3 is finished _level is 4 and
// CheckShowwInterstitialAd already answers true.
void TwoDotsPanel::OnEvent(int /*key*/, fw::EventParams /*args*/) {
    ToNextLevel();
    ShowInterstitialAd();
}

void TwoDotsPanel::OnPassedPuzzle(int /*key*/, fw::EventParams /*args*/) {
    ToHome(true);
    hub::Links().LogEvent("Dots_Level_Finished_Page_Click_Back", "difficulty", DifficultyName());
}

// ---- Analytics ----

std::string TwoDotsPanel::DifficultyName() const { return fw::ToLowerText(fw::EnumToString(difficulty)); }

void TwoDotsPanel::LogLevelEvent(const std::string& name, int level) {
    hub::Links().LogEvent(name, {{"level", std::to_string(level)}, {"difficulty", DifficultyName()}});
}

}  // namespace games::twodots
