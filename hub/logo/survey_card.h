#pragma once
// SurveyCard: one question of the onboarding survey: its options, a free-answer field and a skip
// button. It may be submitted once an option is ticked or a free answer was confirmed; it says so
// through OnSurveyCardChanged after each option click and each end of edit or submit of the field.

#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "framework/ui/widgets/my_button.h"
#include "hub/logo/survey_item.h"

namespace hub {

class SurveyCard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kTopFadeSeconds = 0.2f;

    SurveyCard() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::CanvasGroup> skipCanvas;
    engine::Ref<engine::CanvasGroup> dotCanvas;
    std::vector<engine::Ref<SurveyItem>> items;
    engine::Ref<engine::InputField> input;
    engine::Ref<fw::MyButton> skip;
    engine::ListenerList<bool> OnSurveyCardChanged;
    engine::ListenerList<> OnSurveyCardSkipClick;

    void ShowTop();
    void HideTop();
    // The 1-based positions of the ticked options, each followed by ","; "NONE" when none is.
    std::string GetSelectedItems() const;
    // The free answer; "NONE" when empty.
    std::string GetOtherInput() const;
    bool CheckCanNext() const;
    bool CheckInputOther() const;
    void UpdateSurveyCard();

protected:
    void Awake() override;

private:
    void OnSurveyItemClick(bool) { UpdateSurveyCard(); }
    void OnInputEndInput(const std::string&) { UpdateSurveyCard(); }
    void OnSkipClick() { OnSurveyCardSkipClick.Invoke(); }
};

}  // namespace hub
