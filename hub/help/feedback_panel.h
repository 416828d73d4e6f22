#pragma once
// FeedbackPanel: a card with a free-text field of at most 150 UTF-16 units (a longer text is cut
// to that, never inside a surrogate pair), a "<n>/150" counter, submit (enabled, and ungreyed,
// only while the text is not empty) and close. Submit sends the text as "Feedback_Submit" with
// the parameter "context" and closes; close logs "Feedback_Close" on every tap. The card closes
// once: a fade and shrink of 0.15 s, then the panel closes. Nothing is stored. Opened with no
// arguments. Main thread only.

#include <string>

#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"

namespace hub {

class FeedbackPanel : public fw::AbstractPanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"FeedbackPanel", 0, 0, "FeedbackPanel"};
    static constexpr int kMaxLength = 150;  // UTF-16 units
    static constexpr float kEnterSeconds = 0.2f;
    static constexpr float kCloseSeconds = 0.15f;

    engine::MaterialPtr grey;  // set on the layout; greys the disabled submit button
    engine::Ref<engine::Image> _image;
    bool _closed = false;
    engine::Ref<engine::Image> Background_Image;
    engine::Ref<engine::CanvasGroup> Background_CanvasGroup;
    engine::Ref<engine::Image> Content;
    engine::Ref<fw::MyButton> Close;
    engine::Ref<engine::Image> Input_Image;
    engine::Ref<engine::InputField> Input_InputField;
    engine::Ref<fw::MyTMP> InputCount;
    engine::Ref<fw::MyButton> Submit;

    // The counter text for a length: "<n>/150".
    static std::string CountText(int length);

    void OnInputValueChanged(const std::string& text);
    void UpdateSubmit();
    void OnSubmitClick();
    void OnCloseClick();
    void DoClose();

protected:
    bool AutoUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;

private:
    void InitView();
    void EnterAnim();
    std::string Text() const;
};

}  // namespace hub
