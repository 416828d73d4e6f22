/*
 * Runs the logo screen from opening to closing. OnPanelOpen prepares the survey, then starts one
 * of two timed paths chosen by a stored flag. The path without the survey only waits; the survey
 * path pauses after showing it and resumes when OnFinished calls OnSurveyFinished. Both end in
 * OpenHomeAndClose. Widget references are tested before use, so a layout lacking one skips the
 * step that needs it.
 */
#include "hub/logo/logo_panel.h"

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/ui_bind_table.h"
#include "framework/ui/ui_mgr.h"
#include "hub/constants.h"
#include "hub/home/home_panel.h"
#include "hub/nav/hub_links.h"

namespace hub {
namespace {

// The tween starts from wherever the object is now, and only y changes: a logo at y 317 sent to
// 628 travels 311 units with x and z held.
void MoveY(engine::Transform& t, float y, float seconds) {
    const engine::Vector3 from = t.LocalPosition();
    fw::TweenKit::DoLocalMoveFromTo(t, from, {from.x, y, from.z}, seconds);
}

}  // namespace

const engine::TypeInfo& LogoPanel::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<LogoPanel>("LogoPanel", &fw::AbstractPanel::StaticType())
                                             .Field("canvas", &LogoPanel::canvas);
    return info;
}

// The table is static, so it is built on the first call and reused by later instances; Apply fills
// in the members of this one. The settings object is bound twice because both its button and its
// canvas group are needed.
bool LogoPanel::AutoUIInit() {
    static const fw::UIBindTable<LogoPanel> table = fw::UIBindTable<LogoPanel>()
                                                        .Bind("+Logo", &LogoPanel::Logo)
                                                        .Bind("+Survey", &LogoPanel::Survey)
                                                        .Bind("+Survey/+Settings", &LogoPanel::Settings_MyButton)
                                                        .Bind("+Survey/+Settings", &LogoPanel::Settings_CanvasGroup);
    return table.Apply(Owner(), *this);
}

void LogoPanel::OnPanelOpen(const fw::PanelArgs& args) {
    fw::AbstractPanel::OnPanelOpen(args);
    // OpenHomeAndClose fades this group to 0, so an instance opened again would stay invisible
    // without the reset.
    if (engine::CanvasGroup* g = canvas.Get()) g->SetAlpha(1);
    // Needed on both paths, since it also hides the survey and its settings button when no survey
    // is due.
    InitSurvey();
    if (fw::CSecurePrefs::GetBool(Constants::KEY_GAME_NEED_SHOW_SURVEY, false, Constants::EncryptionPrefs)) {
        fw::CSecurePrefs::SetBool(Constants::KEY_GAME_NEED_SHOW_SURVEY, false, Constants::EncryptionPrefs);
        fw::CSecurePrefs::Save();
        // Started without being awaited, so the steps after the branch run during the opening
        // delay and not after the survey.
        ShowSurvey().Forget();
    } else {
        AutoHomePanel().Forget();
    }
    Links().HomeScrollViewCache(1.0f);
    fw::CSecurePrefs::SetBool(Constants::KEY_GAME_NEED_SEND_ENTER_HOME, true, Constants::EncryptionPrefs);
    Links().LogEvent("First_Loading_Page_Show");
}

void LogoPanel::InitSurvey() {
    if (engine::CanvasGroup* g = Settings_CanvasGroup.Get()) g->SetAlpha(0);
    if (fw::MyButton* b = Settings_MyButton.Get()) b->AddListener([this] { OnSettingsClick(); });
    if (LaunchSurvey* s = Survey.Get()) {
        s->Owner().SetActive(false);
        s->OnFinished.Add([this](int page) { OnSurveyFinished(page); });
    }
}

engine::Task<> LogoPanel::ShowSurvey() {
    co_await engine::Delay(kSurveyDelay);
    if (engine::Image* logo = Logo.Get()) {
        // If the logo has no RectTransform, _logoRect stays empty and the move back in
        // OnSurveyFinished is skipped too.
        _logoRect = dynamic_cast<engine::RectTransform*>(&logo->GetTransform());
        if (_logoRect) MoveY(*_logoRect, kLogoSurveyY, kFadeSeconds);
    }
    LaunchSurvey* survey = Survey.Get();
    if (!survey) {
        // A layout without the survey: go home as without one.
        co_await OpenHomeAndClose();
        co_return;
    }
    // Init comes while the object is still inactive, so the survey is prepared before it can be
    // seen; Show follows the activation.
    survey->Init();
    survey->Owner().SetActive(true);
    if (engine::CanvasGroup* g = Settings_CanvasGroup.Get()) fw::TweenKit::DoFade(*g, 1, kFadeSeconds);
    survey->Show();
}

// The page number is ignored because finishing and skipping lead to the same place. The tweens
// undo what ShowSurvey did and take 0.2 s, while HomeAfterSurvey waits 1 s, so the logo is back in
// place about 0.8 s before the home page opens.
void LogoPanel::OnSurveyFinished(int /*page*/) {
    if (LaunchSurvey* s = Survey.Get()) s->Hide();
    if (engine::CanvasGroup* g = Settings_CanvasGroup.Get()) fw::TweenKit::DoFade(*g, 0, kFadeSeconds);
    if (engine::RectTransform* logo = _logoRect.Get()) MoveY(*logo, kLogoY, kFadeSeconds);
    HomeAfterSurvey().Forget();
}

engine::Task<> LogoPanel::HomeAfterSurvey() {
    co_await engine::Delay(kAfterSurveyDelay);
    co_await OpenHomeAndClose();
}

engine::Task<> LogoPanel::AutoHomePanel() {
    co_await engine::Delay(kHomeDelay);
    co_await OpenHomeAndClose();
}

// Home is opened before the fade so that it is already there as this page turns transparent. The
// wait equals the fade's length, because closing earlier would cut the fade short: without a
// survey, home opens at 1.5 s and this page closes at about 1.7 s.
engine::Task<> LogoPanel::OpenHomeAndClose() {
    if (fw::UIMgr* mgr = fw::UIMgr::S()) mgr->OpenPanel<HomePanel>();
    if (engine::CanvasGroup* g = canvas.Get()) fw::TweenKit::DoFade(*g, 0, kFadeSeconds);
    co_await engine::Delay(kFadeSeconds);
    CloseSelfPanel();
}

void LogoPanel::OnSettingsClick() { Links().OpenSettings(); }

}  // namespace hub
