#pragma once
// LogoPanel: the first screen of the game layer. It shows the logo; on the first launch after
// installation it shows the onboarding survey 1 s after opening (the flag that asks for it is
// cleared and flushed first, so the survey shows at most once even after a crash) and opens the
// home page 1 s after the survey ends; otherwise it opens the home page after 1.5 s. Then it fades
// out over 0.2 s and closes itself. The timed steps belong to this panel and end with it.

#include "engine/async/task.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "hub/logo/launch_survey.h"

namespace hub {

class LogoPanel : public fw::AbstractPanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"LogoPanel", 0, 0, "MainGame.LogoPanel"};
    static constexpr float kHomeDelay = 1.5f;         // seconds without the survey
    static constexpr float kSurveyDelay = 1.0f;       // seconds before the survey shows
    static constexpr float kAfterSurveyDelay = 1.0f;  // seconds from the survey's end to home
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kLogoSurveyY = 628;
    static constexpr float kLogoY = 317;

    engine::Ref<engine::CanvasGroup> canvas;
    engine::Ref<engine::Image> Logo;
    engine::Ref<LaunchSurvey> Survey;
    engine::Ref<fw::MyButton> Settings_MyButton;
    engine::Ref<engine::CanvasGroup> Settings_CanvasGroup;

    void OnSurveyFinished(int page);
    void OnSettingsClick();

protected:
    bool AutoUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;

private:
    void InitSurvey();
    engine::Task<> ShowSurvey();
    engine::Task<> AutoHomePanel();
    engine::Task<> HomeAfterSurvey();
    engine::Task<> OpenHomeAndClose();

    engine::Ref<engine::RectTransform> _logoRect;
};

}  // namespace hub
