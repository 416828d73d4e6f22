/*
 * Runs the feedback card from opening to its delayed close. AutoUIInit fills the widget references
 * that the other methods read, and each use checks for null, so a missing widget costs just its
 * own feature. Each edit goes through OnInputValueChanged, which caps the text, rewrites the
 * counter and refreshes the submit button. Both buttons end in DoClose, where `_closed` lets one
 * call through.
 */
#include "hub/help/feedback_panel.h"

#include "engine/core/scene_object.h"
#include "engine/core/utf16.h"
#include "engine/render/render_codecs.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/ui_bind_table.h"
#include "hub/settings/page_services.h"

namespace hub {

const engine::TypeInfo& FeedbackPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<FeedbackPanel>("FeedbackPanel", &fw::AbstractPanel::StaticType())
            .Field("grey", &FeedbackPanel::grey);
    return info;
}

bool FeedbackPanel::AutoUIInit() {
    static const fw::UIBindTable<FeedbackPanel> table =
        fw::UIBindTable<FeedbackPanel>()
            .Bind("+Background", &FeedbackPanel::Background_Image)
            .Bind("+Background", &FeedbackPanel::Background_CanvasGroup)
            .Bind("+Content", &FeedbackPanel::Content)
            .Bind("+Content/+Close", &FeedbackPanel::Close)
            .Bind("+Content/+Input", &FeedbackPanel::Input_Image)
            .Bind("+Content/+Input", &FeedbackPanel::Input_InputField)
            .Bind("+Content/+Input/+InputCount", &FeedbackPanel::InputCount)
            .Bind("+Content/+Submit", &FeedbackPanel::Submit);
    return table.Apply(Owner(), *this);
}

std::string FeedbackPanel::CountText(int length) { return std::to_string(length) + "/" + std::to_string(kMaxLength); }

std::string FeedbackPanel::Text() const {
    const engine::InputField* field = Input_InputField.Get();
    return field ? field->GetText() : std::string();
}

void FeedbackPanel::OnPanelOpen(const fw::PanelArgs& args) {
    fw::AbstractPanel::OnPanelOpen(args);
    _closed = false;
    InitView();
    EnterAnim();
}

void FeedbackPanel::InitView() {
    if (fw::MyTMP* count = InputCount.Get()) count->SetText(CountText(engine::Utf16Length(Text())));
    // The image sits on the button's own object. It must be found before UpdateSubmit runs at the
    // end of this method, or an empty field would open with an ungreyed button.
    _image = Submit ? Submit->Owner().GetComponent<engine::Image>() : nullptr;
    if (engine::InputField* field = Input_InputField.Get()) {
        field->onValueChanged.Add([this](const std::string& text) { OnInputValueChanged(text); });
        // The end of an edit takes the same path, so the final text is capped and counted even if
        // no change event came before it.
        field->onEndEdit.Add([this](const std::string& text) { OnInputValueChanged(text); });
    }
    if (fw::MyButton* b = Submit.Get()) b->AddListener([this] { OnSubmitClick(); });
    if (fw::MyButton* b = Close.Get()) b->AddListener([this] { OnCloseClick(); });
    UpdateSubmit();
}

void FeedbackPanel::EnterAnim() {
    if (engine::CanvasGroup* bg = Background_CanvasGroup.Get()) {
        // DoFade is given the end value alone, so the start value has to be set first.
        bg->SetAlpha(0);
        fw::TweenKit::DoFade(*bg, 1, kEnterSeconds);
    }
    if (engine::Image* card = Content.Get()) fw::TweenKit::DoScaleFromTo(card->Owner().GetTransform(), 0.5f, 1, kEnterSeconds);
}

void FeedbackPanel::OnInputValueChanged(const std::string& text) {
    std::string shown = text;
    if (engine::Utf16Length(shown) > kMaxLength) {
        shown = engine::Utf16Truncate(shown, kMaxLength);
        // Setting the text without notifying keeps this handler from calling itself through
        // onValueChanged.
        if (engine::InputField* field = Input_InputField.Get()) field->SetTextWithoutNotify(shown);
    }
    // The length is counted again after the cut, because it can be below the limit: 151 units
    // become "150/150", but "149/150" when a surrogate pair straddles the limit.
    if (fw::MyTMP* count = InputCount.Get()) count->SetText(CountText(engine::Utf16Length(shown)));
    UpdateSubmit();
}

void FeedbackPanel::UpdateSubmit() {
    // This reads the field and not the handler's argument, so it must run after a text that is too
    // long has been replaced in the field.
    const bool enabled = !Text().empty();
    if (fw::MyButton* b = Submit.Get()) b->SetInteractable(enabled);
    if (engine::Image* image = _image.Get()) image->SetMaterial(enabled ? nullptr : grey);
}

void FeedbackPanel::OnSubmitClick() {
    // The guard in DoClose comes too late for the event: without this one, a second tap during the
    // closing animation would send the text again.
    if (_closed) return;
    PageServices::LogEvent("Feedback_Submit", "context", engine::Utf16Truncate(Text(), kMaxLength));
    DoClose();
}

void FeedbackPanel::OnCloseClick() {
    DoClose();
    PageServices::LogEvent("Feedback_Close");
}

void FeedbackPanel::DoClose() {
    if (_closed) return;
    _closed = true;
    if (engine::CanvasGroup* bg = Background_CanvasGroup.Get()) fw::TweenKit::DoFade(*bg, 0, kCloseSeconds);
    if (engine::Image* card = Content.Get()) fw::TweenKit::DoScale(card->Owner().GetTransform(), 0, kCloseSeconds);
    // The callback holds a Ref and checks it, since the panel may be gone by the time the delay
    // ends.
    fw::TweenKit::Delay(kCloseSeconds, [self = engine::Ref<FeedbackPanel>(this)] {
        if (FeedbackPanel* panel = self.Get()) panel->CloseSelfPanel();
    }, &Owner());
}

}  // namespace hub
