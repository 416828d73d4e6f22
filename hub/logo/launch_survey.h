#pragma once
// LaunchSurvey: the onboarding survey of a first launch: three cards shown in turn, each
// continued (its answers reported) or skipped (which ends the whole survey). Nothing of the
// answers is stored. OnFinished runs once with the number of the card it ended on.

#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "hub/logo/survey_card.h"

namespace hub {

class LaunchSurvey : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kCardsOffscreenX = 1080;

    LaunchSurvey() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<fw::MyButton> button;
    engine::Ref<fw::MyTMP> buttonText;
    engine::Ref<engine::Transform> cards;
    engine::Ref<SurveyCard> card, card2, card3;
    engine::Ref<engine::CanvasGroup> card2Canvas, card3Canvas;
    engine::Ref<engine::Image> continueBg;
    engine::MaterialPtr grey;
    engine::ListenerList<int> OnFinished;

    int index() const { return _index; }

    void Init();
    void Show();
    void Hide();
    void ShowNext();
    void ShowCard2();
    void ShowCard3();
    void OnContinueClick();
    void OnSurveyCardChanged(bool canNext);
    void OnSurveyCardSkipClick();
    void LogSubmitEvent();
    void UpdateButtonText();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetContinueEnabled(bool enabled);
    void OnLanguageChange(int, fw::EventParams) { UpdateButtonText(); }
    fw::OnEvent LanguageListener() { return fw::OnEvent::Bind(this, &LaunchSurvey::OnLanguageChange); }

    int _index = 0;
};

}  // namespace hub
