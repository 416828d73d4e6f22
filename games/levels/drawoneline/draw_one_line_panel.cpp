/*
 * Takes a draw-in-one-line game from the stored level number to its result and on to the next
 * level. Opening the panel reads _level, fetches that level's path string into _data and hands it
 * to the board. After a judged stroke the board calls SettleLevel with the verdict and, after a
 * win, PlayNextGame. The next level is built when the ToNextPuzzle event arrives, by which time
 * the win has already raised _level. A level that can't be built sends the player home.
 */
#include "games/levels/drawoneline/draw_one_line_panel.h"

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/tween/transform_tweens.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/ui_bind_table.h"
#include "framework/util/text_case.h"
#include "games/levels/drawoneline/draw_one_line_how_to_play.h"
#include "games/levels/drawoneline/one_line_data.h"
#include "hub/audio_helper.h"
#include "hub/base/panel_view.h"
#include "hub/constants.h"
#include "hub/game_event.h"
#include "hub/home/home_panel.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"
#include "hub/vibrate_helper.h"

namespace games::drawoneline {
namespace {

using hub::Bus;
using hub::Show;

}  // namespace

// The demonstration adds no fields of its own, so its type only names the class and its base.
const engine::TypeInfo& DrawOneLineHowToPlay::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<DrawOneLineHowToPlay>("DrawOneLineHowToPlay", &hub::TimelineHowToPlay::StaticType());
    return info;
}

const engine::TypeInfo& DrawOneLinePanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<DrawOneLinePanel>("DrawOneLinePanel", &hub::SubGameBasePanel::StaticType())
            .Field("easy", &DrawOneLinePanel::easy)
            .Field("medium", &DrawOneLinePanel::medium)
            .Field("hard", &DrawOneLinePanel::hard);
    return info;
}

// Prepares what the panel's templates refer to by name, shapes and component types alike, and then
// ties the panel to its game type. A further component class used in the templates has to join the
// list below.
void RegisterDrawOneLine() {
    // The shapes the templates name: the back button, the marks, the level-up dots, the help card.
    engine::sprites::Circle(128);
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::Ring(280, 10);
    for (const engine::TypeInfo* t : {&DrawOneLinePanel::StaticType(), &DrawOneLineBoard::StaticType(),
                                      &DrawOneLineHowToPlay::StaticType(), &hub::LevelUpAnim::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<DrawOneLinePanel>(hub::GameType::DrawOneLine);
}

// The table is built once and shared by all panels of this class; Apply fills in the fields of
// this one. Content is bound twice because the board and an image sit on the same object.
bool DrawOneLinePanel::AutoUIInit() {
    static const fw::UIBindTable<DrawOneLinePanel> table =
        fw::UIBindTable<DrawOneLinePanel>()
            .Bind("SafeArea/+Content", &DrawOneLinePanel::Content_DrawOneLineBoard)
            .Bind("SafeArea/+Content", &DrawOneLinePanel::Content_Image)
            .Bind("SafeArea/+Back", &DrawOneLinePanel::Back)
            .Bind("SafeArea/+Title", &DrawOneLinePanel::Title)
            .Bind("SafeArea/+Title/+LevelUpAnim", &DrawOneLinePanel::LevelUpAnim)
            .Bind("SafeArea/+Difficulty", &DrawOneLinePanel::Difficulty)
            .Bind("+Correct", &DrawOneLinePanel::Correct)
            .Bind("+Wrong", &DrawOneLinePanel::Wrong);
    return table.Apply(Owner(), *this);
}

void DrawOneLinePanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    // The order matters: InitGame sets _level, which the title and the level data depend on, and
    // CreateGame uses the _data fetched by InitConfig.
    InitGame();
    InitView();
    InitConfig();
    CreateGame();
}

// ---- Levels ----

void DrawOneLinePanel::InitGame() {
    if (DrawOneLineBoard* board = Content_DrawOneLineBoard.Get()) board->Init(*this);
    _level = hub::SaveData::GetDrawOneLineLevel(difficulty);
    // Level numbers start at 1. The replacement is not saved here, so a bad stored value stays
    // until a win writes level 2 over it.
    if (_level < 1) {
        engine::log::Error("DrawOneLinePanel: the stored level {} is no level: level 1", _level);
        _level = 1;
    }
}

void DrawOneLinePanel::ShowTitle() {
    if (fw::MyTMP* title = Title.Get()) title->SetText(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_Level, _level));
}

void DrawOneLinePanel::InitView() {
    ShowTitle();
    Show(Correct.Get(), false);
    Show(Wrong.Get(), false);
    hub::ShowDifficulty(Difficulty.Get(), difficulty, {easy, medium, hard});
}

void DrawOneLinePanel::InitConfig() { _data = OneLineDataMgr::Instance().GetOneLineConfigData(_level); }

bool DrawOneLinePanel::CreateGame() {
    DrawOneLineBoard* board = Content_DrawOneLineBoard.Get();
    // The figure's own error names the row; the player sees the coming-soon toast.
    if (!board || !board->CreateGame(_data, OneLineDataMgr::Instance().GetRowId(_level))) {
        hub::GameHelper::ShowMessage(std::string(hub::HomePanel::kComingSoonText), kToastSeconds);
        ToHome(false);
        return false;
    }
    LogLevelEvent("Line_Gamepage_Level_Start");
    return true;
}

// Does not count up itself: UpdateNextLevel did so at the win, so the title and the data already
// belong to the new level.
bool DrawOneLinePanel::ToNextLevel() {
    ShowTitle();
    if (hub::LevelUpAnim* anim = LevelUpAnim.Get()) anim->PlayAnim();
    InitConfig();
    return CreateGame();
}

// The number is saved along with the change, so it is the next level, not the one just solved,
// that a later opening of the panel loads.
void DrawOneLinePanel::UpdateNextLevel() {
    ++_level;
    hub::SaveData::SaveDrawOneLineLevel(difficulty, _level);
}

// ---- Judging ----

void DrawOneLinePanel::SettleLevel(bool win) {
    // Progress is stored at the verdict, ahead of the board's waits of 0.8 s and 0.3 s. A player
    // who leaves during them still resumes at the next level.
    if (win) {
        ShowWin().Forget();
        UpdateNextLevel();
        return;
    }
    // The mark's task runs on its own, so the shake and the vibration start without waiting for
    // the mark to disappear.
    ShowWrong().Forget();
    if (DrawOneLineBoard* board = Content_DrawOneLineBoard.Get()) {
        engine::DoShakePosition(board->GetTransform(), kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, false, true);
    }
    hub::VibrateHelper::Vibrate(0.5f, 0.2f, 0.1f);
}

// The mark is looked up through its Ref again after each wait, as a pointer held across a wait
// could outlive the image. The sound and vibration follow even when there is no mark.
engine::Task<> DrawOneLinePanel::ShowWin() {
    co_await engine::Delay(kWinMarkDelay);
    if (engine::Image* mark = Correct.Get()) {
        Show(mark, true);
        fw::TweenKit::DoScaleFromTo(mark->GetTransform(), 0, 1, kMarkScaleSeconds);
    }
    hub::AudioHelper::S().PlaySoundShoot(hub::Constants::SoundGameSucceed3);
    hub::VibrateHelper::Vibrate(0.5f, 0.2f, 0.2f);
    co_await engine::Delay(kMarkSeconds);
    Show(Correct.Get(), false);
}

// Unlike the win mark this one has no delay before it, so it appears together with the shake that
// SettleLevel starts.
engine::Task<> DrawOneLinePanel::ShowWrong() {
    if (engine::Image* mark = Wrong.Get()) {
        Show(mark, true);
        fw::TweenKit::DoScaleFromTo(mark->GetTransform(), 0, 1, kMarkScaleSeconds);
    }
    hub::AudioHelper::S().PlaySoundShoot(hub::Constants::SoundGameFailed1);
    co_await engine::Delay(kMarkSeconds);
    Show(Wrong.Get(), false);
}

// Called by the board once the green stroke has been shown. It builds no level; that is left to
// OnEvent.
void DrawOneLinePanel::PlayNextGame() {
    LogLevelEvent("Line_Gamepage_Level_Finish");
    GameOver(true);
}

// ---- Events and buttons ----

void DrawOneLinePanel::InitEvents() {
    // AddUnique keeps one click handler even if InitEvents runs again.
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &DrawOneLinePanel::OnBackClick));
    Bus().Register(hub::GameEvent::ToNextPuzzle, fw::OnEvent::Bind(this, &DrawOneLinePanel::OnEvent));
    Bus().Register(hub::GameEvent::PassedPuzzle, fw::OnEvent::Bind(this, &DrawOneLinePanel::OnPassedPuzzle));
}

// Each pair of event and method has to match one in InitEvents, or the bus would keep a handler
// bound to this panel.
void DrawOneLinePanel::RemoveEvents() {
    Bus().UnRegister(hub::GameEvent::ToNextPuzzle, fw::OnEvent::Bind(this, &DrawOneLinePanel::OnEvent));
    Bus().UnRegister(hub::GameEvent::PassedPuzzle, fw::OnEvent::Bind(this, &DrawOneLinePanel::OnPassedPuzzle));
}

void DrawOneLinePanel::OnEvent(int /*key*/, fw::EventParams /*args*/) {
    // The ad belongs to a level that really started; after a failed build the panel is already on
    // its way home.
    if (ToNextLevel()) ShowInterstitialAd();
}

void DrawOneLinePanel::OnPassedPuzzle(int /*key*/, fw::EventParams /*args*/) {
    ToHome(true);
    hub::Links().LogEvent("Line_Level_Finished_Page_Click_Back", "difficulty", DifficultyName());
}

void DrawOneLinePanel::OnBackClick() {
    ToHome(true);
    hub::Links().LogEvent("Line_Gamepage_Click_Return");
}

// ---- Analytics ----

std::string DrawOneLinePanel::DifficultyName() const { return fw::ToLowerText(fw::EnumToString(difficulty)); }

// Start and finish events share these two parameters, so they can be compared by difficulty and
// level. The level is sent as text.
void DrawOneLinePanel::LogLevelEvent(const std::string& name) {
    hub::Links().LogEvent(name, {{"difficulty", DifficultyName()}, {"level", std::to_string(_level)}});
}

}  // namespace games::drawoneline
