/*
 * Runs the page around the board: it loads the level for the saved progress, starts the build, and
 * handles hints, level changes and analytics. Opening the page or moving on calls InitConfig,
 * which fills _data and edges, and then CreateGame, whose grid reads them back through the panel.
 * A win comes from the grid, which has the level logged, saved and raised; the ToNextPuzzle event
 * later loads the level _level already names. A level that can't be read sends the player back
 * instead of building.
 */
#include "games/levels/colorconnect/color_connect_panel.h"

#include <array>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/tween/tweens.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/ui_bind_table.h"
#include "framework/util/color_helper.h"
#include "framework/util/text_case.h"
#include "games/levels/colorconnect/color_connect_how_to_play.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/home/home_panel.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"

namespace games::colorconnect {
namespace {

using hub::Bus;
using hub::Show;

// The dots, links and tip dots, and the backgrounds of linked cells, by colour id.
constexpr std::array<std::string_view, 12> kNodeColors{"#00D8FF", "#E337FF", "#86F000", "#FF3333", "#FFF200", "#2777FF",
                                                       "#FF008B", "#00B247", "#FFB800", "#FFFDFF", "#8D58FF", "#FF720C"};
// Matched by index with kNodeColors, so both lists must keep the same order and length: id 3 draws
// #FF3333 links over #7F1A1A tiles.
constexpr std::array<std::string_view, 12> kHighLightColors{"#0080A1", "#751B7B", "#4B9947", "#7F1A1A", "#ADA518", "#134EA1",
                                                            "#990062", "#006E44", "#806111", "#669DA6", "#4F2AA1", "#8E430D"};

// A function-local static exists from its first use, whatever the start-up order. It starts empty,
// which makes InitConfig load the page's own assets.
ColorConnectPanel::LevelSource& LevelSourceSlot() {
    static ColorConnectPanel::LevelSource source;
    return source;
}

engine::Color Cycle(const std::vector<engine::Color>& colors, int colorId) {
    // Also avoids a modulo by zero below.
    if (colors.empty()) return engine::Color::White();
    const int n = static_cast<int>(colors.size());
    // The second modulo brings negative ids into range: with 12 colours, 14 gives 2 and -1 gives
    // (-1 + 12) % 12 = 11. Refresh passes a cell's id without testing it, so any int must work.
    return colors[static_cast<std::size_t>(((colorId % n) + n) % n)];
}

}  // namespace

const engine::TypeInfo& ColorConnectHowToPlay::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<ColorConnectHowToPlay>("ColorConnectHowToPlay", &hub::TimelineHowToPlay::StaticType());
    return info;
}

const engine::TypeInfo& ColorConnectPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<ColorConnectPanel>("ColorConnectPanel", &hub::SubGameBasePanel::StaticType())
            .Field("easy", &ColorConnectPanel::easy)
            .Field("medium", &ColorConnectPanel::medium)
            .Field("hard", &ColorConnectPanel::hard);
    return info;
}

void RegisterColorConnect() {
    // The shapes the templates name: cards, pills and tiles, dots, the hint rings.
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::RoundedRect(96, 96, 48);
    engine::sprites::RoundedRect(96, 96, 24);
    engine::sprites::Circle(128);
    engine::sprites::Ring(280, 10);
    // The component types are registered before the panel is tied to its game type.
    for (const engine::TypeInfo* t : {&ColorConnectPanel::StaticType(), &ColorConnectGrid::StaticType(),
                                      &ColorConnectCell::StaticType(), &ColorConnectCellBackground::StaticType(),
                                      &ColorConnectHowToPlay::StaticType(), &hub::LevelUpAnim::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<ColorConnectPanel>(hub::GameType::ColorConnect);
}

// Holds for all panels from their next InitConfig on; an empty source brings back the page assets.
void ColorConnectPanel::UseLevelSource(LevelSource source) { LevelSourceSlot() = std::move(source); }

bool ColorConnectPanel::AutoUIInit() {
    // The table is built once and shared by all instances; Apply then fills the members of this
    // one. Each hint ring's path is bound twice, once for its image and once for its canvas group.
    static const fw::UIBindTable<ColorConnectPanel> table =
        fw::UIBindTable<ColorConnectPanel>()
            .Bind("SafeArea/+Back", &ColorConnectPanel::Back)
            .Bind("SafeArea/+Reset", &ColorConnectPanel::Reset)
            .Bind("SafeArea/+Hint", &ColorConnectPanel::Hint)
            .Bind("SafeArea/+Hint/+Ads", &ColorConnectPanel::Ads)
            .Bind("SafeArea/+Hint/+Count", &ColorConnectPanel::Count)
            .Bind("SafeArea/+Hint/+Count/+HintCount", &ColorConnectPanel::HintCount)
            .Bind("SafeArea/+Hint/+HintCircle1", &ColorConnectPanel::HintCircle1_Image)
            .Bind("SafeArea/+Hint/+HintCircle1", &ColorConnectPanel::HintCircle1_CanvasGroup)
            .Bind("SafeArea/+Hint/+HintCircle2", &ColorConnectPanel::HintCircle2_Image)
            .Bind("SafeArea/+Hint/+HintCircle2", &ColorConnectPanel::HintCircle2_CanvasGroup)
            .Bind("SafeArea/+Hint/+HintCircle3", &ColorConnectPanel::HintCircle3_Image)
            .Bind("SafeArea/+Hint/+HintCircle3", &ColorConnectPanel::HintCircle3_CanvasGroup)
            .Bind("SafeArea/+Title", &ColorConnectPanel::Title)
            .Bind("SafeArea/+Title/+LevelUpAnim", &ColorConnectPanel::LevelUpAnim)
            .Bind("SafeArea/+Difficulty", &ColorConnectPanel::Difficulty)
            .Bind("SafeArea/Content/+Desc", &ColorConnectPanel::Desc)
            .Bind("SafeArea/Content/+Desc/+DescText", &ColorConnectPanel::DescText)
            .Bind("SafeArea/Content/+Grid", &ColorConnectPanel::Grid);
    return table.Apply(Owner(), *this);
}

void ColorConnectPanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    // The grid allocates by these two pool names, and its background step gives up with an error
    // if the pool is missing.
    AddTemplatePool(ColorConnectGrid::kCellPool, kCellTemplate);
    AddTemplatePool(ColorConnectGrid::kBgPool, kBgTemplate);
    InitColors();
}

void ColorConnectPanel::InitColors() {
    // Clearing first lets this run again without doubling the lists.
    nodeColors.clear();
    highLightColors.clear();
    for (std::string_view c : kNodeColors) nodeColors.push_back(fw::ColorHelper::GetColor(c));
    for (std::string_view c : kHighLightColors) highLightColors.push_back(fw::ColorHelper::GetColor(c));
}

engine::Color ColorConnectPanel::NodeColor(int colorId) const { return Cycle(nodeColors, colorId); }
engine::Color ColorConnectPanel::HighLightColor(int colorId) const { return Cycle(highLightColors, colorId); }

void ColorConnectPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    // Needs difficulty to be set, as progress is saved separately for each one.
    _level = hub::SaveData::GetColorConnectGameLevel(difficulty);
    InitView();
    UpdateHint();
    // On failure InitConfig has already sent the player away, so nothing more may be started.
    if (!InitConfig()) return;
    CreateGame();
}

void ColorConnectPanel::OnClose() {
    // The base closes first and the pools go after it, so they are still there while it shuts the
    // page down.
    hub::SubGameBasePanel::OnClose();
    if (fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S()) {
        pools->RemovePool(ColorConnectGrid::kCellPool, false);
        pools->RemovePool(ColorConnectGrid::kBgPool, false);
    }
}

// ---- View ----

void ColorConnectPanel::ShowTitle() {
    if (fw::MyTMP* title = Title.Get()) title->SetText(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_Level, _level));
    // The description is shown on level 1 only. ToNextLevel also comes through here, which hides
    // it from level 2 on.
    Show(Desc.Get(), _level == 1);
}

void ColorConnectPanel::InitView() {
    ShowTitle();
    if (fw::MyTMP* text = DescText.Get()) text->SetText(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_Tips_ColorConnect));
    hub::ShowDifficulty(Difficulty.Get(), difficulty, {easy, medium, hard});
}

void ColorConnectPanel::UpdateHint() {
    hub::ShowHintCount(hub::SaveData::GetColorConnectHintCount(), Ads.Get(), Count.Get(), HintCount.Get());
}

// ---- Levels ----

bool ColorConnectPanel::InitConfig() {
    // The steps run from name to text to parsed data. _data and edges change only when all of them
    // succeed, so a failed load leaves the previous level's values in place.
    _config = ColorConnectHelper::GetColorConnectConfigFile(difficulty, _level);
    std::optional<std::string> text;
    // An installed source replaces the assets completely: when it returns nothing, the level
    // counts as missing and the page asset is not tried.
    if (const LevelSource& source = LevelSourceSlot()) {
        text = source(_config);
    } else if (const engine::AssetPtr asset = LoadPageRes(_config); asset && asset->text) {
        text = asset->text->text;
    }
    if (!text) {
        LeaveForBadLevel("the level asset " + _config + " is missing");
        return false;
    }
    engine::Result<RoboticData> data = ParseRoboticData(*text);
    if (!data) {
        LeaveForBadLevel("the level asset " + _config + " is malformed: " + data.Error());
        return false;
    }
    _data = std::move(data).Value();
    // The grid reads edges while it creates the cells, so they must be set before CreateGame.
    edges = EdgesOf(_data);
    return true;
}

void ColorConnectPanel::LeaveForBadLevel(const std::string& why) {
    engine::log::Error("ColorConnectPanel: {}: back to the info page", why);
    // Out of Gaming first, so touches and hint clicks are ignored from here on. Recycle then stops
    // any build still running and clears the board before the page is left.
    gameState = hub::GameState::None;
    if (ColorConnectGrid* grid = Grid.Get()) grid->Recycle();
    hub::GameHelper::ShowMessage(std::string(hub::HomePanel::kComingSoonText), kToastSeconds);
    ToHome(false);
}

// Nothing waits for the build; it is stopped through its cancellation sources.
void ColorConnectPanel::CreateGame() { CreateGameRoutine().Forget(); }

engine::Task<> ColorConnectPanel::CreateGameRoutine() {
    ColorConnectGrid* grid = Grid.Get();
    if (!grid) co_return;
    // Clears the previous level's tiles and stops its build before a new one begins.
    grid->Recycle();
    grid->SetPanel(*this);
    // Leaving the page cancels the panel's sources at once, before the page drops its pools.
    CancelTask(_build);
    // A new source for each build, since the one just cancelled can't be used again.
    _build = GetCancellationTokenSource();
    // Boards are square, so the one size serves as both rows and columns.
    co_await grid->GenerateGridAndBg(_level, _data.rowcols, _data.rowcols, _build->Token());
}

// Has to run before UpdateNextLevel, while _level is still the level that was won.
void ColorConnectPanel::HandlerGameFinished() { LogLevelEvent("Connect_Gamepage_Level_Finish", _level); }

void ColorConnectPanel::UpdateNextLevel() {
    // Saved at the moment of the win, so leaving from the result page loses no progress. Winning
    // level 4 stores 5 and sets _level to 5.
    hub::SaveData::SaveColorConnectGameLevel(difficulty, _level + 1);
    ++_level;
}

void ColorConnectPanel::ToNextLevel() {
    // Does not raise _level, because UpdateNextLevel did so at the win.
    ShowTitle();
    if (hub::LevelUpAnim* anim = LevelUpAnim.Get()) anim->PlayAnim();
    if (!InitConfig()) return;
    CreateGame();
    // Reached only when the level loaded, so a bad level grants no hint. The test uses the new
    // level's number, not that of the one just finished.
    if (_level % kHintLevelStep == 0) AddHint();
}

// ---- Hints ----

void ColorConnectPanel::OnHintClick() {
    if (gameState != hub::GameState::Gaming) return;
    // Logged before the count is looked at, so clicks made without a hint left are counted too.
    hub::Links().LogEvent("Connect_Gamepage_Click_Hint");
    if (hub::SaveData::GetColorConnectHintCount() < 1) {
        // With no hints left an ad is offered, and its reward arrives later in OnRewardEarned. A
        // false result means no ad could be shown, and the player is told so.
        if (!ShowRewardAd(0)) {
            hub::GameHelper::ShowMessage(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_No_Reward), kToastSeconds);
        }
        return;
    }
    ColorConnectGrid* grid = Grid.Get();
    // The hint is paid for after the grid has drawn it, so a missing grid costs nothing. TipPath
    // can itself win the level, in which case _level has already gone up when it returns.
    if (grid && grid->TipPath()) {
        hub::SaveData::UseColorConnectHint();
        UpdateHint();
    }
}

void ColorConnectPanel::OnRewardEarned(int type) {
    hub::SubGameBasePanel::OnRewardEarned(type);
    // The reward is spent at once on the board; the saved hint count is neither raised nor
    // lowered.
    if (ColorConnectGrid* grid = Grid.Get()) grid->TipPath();
    hub::Links().LogEvent("Connect_Gamepage_Click_Hint_Reward");
}

void ColorConnectPanel::AddHint() {
    // Saved first, because UpdateHint reads the count back from the save data.
    hub::SaveData::AddColorConnectHintCount(1);
    UpdateHint();
    PlayAddHintAnim();
}

void ColorConnectPanel::PlayAddHintAnim() {
    const std::pair<engine::Image*, engine::CanvasGroup*> rings[] = {{HintCircle1_Image.Get(), HintCircle1_CanvasGroup.Get()},
                                                                     {HintCircle2_Image.Get(), HintCircle2_CanvasGroup.Get()},
                                                                     {HintCircle3_Image.Get(), HintCircle3_CanvasGroup.Get()}};
    float delay = 0;
    for (const auto& [image, group] : rings) {
        if (image) {
            engine::RectTransform* rect = &image->GetRectTransform();
            // Hints added in quick succession would otherwise have two tweens resizing the same
            // ring.
            engine::Tweens::KillTweensOf(rect);
            rect->SetSizeDelta({0, 0});
            engine::Tweens::To<engine::Vector2>(
                *rect, [rect] { return rect->SizeDelta(); }, [rect](engine::Vector2 v) { rect->SetSizeDelta(v); },
                {kRingSize, kRingSize}, kRingSeconds)
                .SetDelay(delay);
        }
        if (group) {
            engine::Tweens::KillTweensOf(group);
            // Full alpha is set at once, but the ring has zero size until its delay is over, so
            // nothing shows early.
            group->SetAlpha(1);
            fw::TweenKit::DoFade(*group, 0, kRingSeconds).SetDelay(delay);
        }
        // Grows even when a ring's parts are missing, so the others keep their timing: the starts
        // are 0, 1 and 2 times kRingStagger.
        delay += kRingStagger;
    }
}

// ---- Events and buttons ----

void ColorConnectPanel::InitEvents() {
    // AddUnique keeps a repeated call from attaching a handler twice, which would run each click
    // twice.
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &ColorConnectPanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &ColorConnectPanel::OnResetClick));
    if (fw::MyButton* b = Hint.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &ColorConnectPanel::OnHintClick));
    Bus().Register(hub::GameEvent::ToNextPuzzle, fw::OnEvent::Bind(this, &ColorConnectPanel::OnEvent));
    Bus().Register(hub::GameEvent::PassedPuzzle, fw::OnEvent::Bind(this, &ColorConnectPanel::OnPassedPuzzle));
}

void ColorConnectPanel::RemoveEvents() {
    // Event, object and method must match those in InitEvents for the handler to be found; change
    // both places together.
    Bus().UnRegister(hub::GameEvent::ToNextPuzzle, fw::OnEvent::Bind(this, &ColorConnectPanel::OnEvent));
    Bus().UnRegister(hub::GameEvent::PassedPuzzle, fw::OnEvent::Bind(this, &ColorConnectPanel::OnPassedPuzzle));
}

void ColorConnectPanel::OnEvent(int /*key*/, fw::EventParams /*args*/) {
    // The next level is set going before the ad is requested, so its build does not depend on an
    // ad being shown.
    ToNextLevel();
    ShowInterstitialAd();
}

void ColorConnectPanel::OnPassedPuzzle(int /*key*/, fw::EventParams /*args*/) {
    ToHome(true);
    hub::Links().LogEvent("Connect_Level_Finished_Page_Click_Back", "difficulty", DifficultyName());
}

void ColorConnectPanel::OnBackClick() {
    ToHome(true);
    hub::Links().LogEvent("Connect_Gamepage_Click_Return");
}

void ColorConnectPanel::OnResetClick() {
    // Only clears the paths on the current board: the level is not loaded or built again, and the
    // hint count stays.
    if (ColorConnectGrid* grid = Grid.Get()) grid->ResetConnect();
    hub::Links().LogEvent("Connect_Gamepage_Click_Restart");
}

// ---- Analytics ----

std::string ColorConnectPanel::DifficultyName() const { return fw::ToLowerText(fw::EnumToString(difficulty)); }

void ColorConnectPanel::LogLevelEvent(const std::string& name, int level) {
    // The level is a parameter rather than read from _level, so the grid can report the number its
    // build was started with.
    hub::Links().LogEvent(name, {{"level", std::to_string(level)}, {"difficulty", DifficultyName()}});
}

}  // namespace games::colorconnect
