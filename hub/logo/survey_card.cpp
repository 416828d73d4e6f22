/*
 * Turns the widgets of one card into two signals: whether its answers allow going on, and a press
 * on skip. Awake hooks the options and the field to handlers that end in UpdateSurveyCard, which
 * works the result out afresh. No answer is copied into the card; the getters read the widgets
 * when called.
 */
#include "hub/logo/survey_card.h"

#include "engine/core/scene_object.h"
#include "framework/ui/tween_kit.h"

namespace hub {

const engine::TypeInfo& SurveyCard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SurveyCard>("SurveyCard", &engine::Behaviour::StaticType())
                                             .Field("skipCanvas", &SurveyCard::skipCanvas)
                                             .Field("dotCanvas", &SurveyCard::dotCanvas)
                                             .Field("items", &SurveyCard::items)
                                             .Field("input", &SurveyCard::input)
                                             .Field("skip", &SurveyCard::skip);
    return info;
}

void SurveyCard::Awake() {
    for (const auto& item : items) {
        if (SurveyItem* i = item.Get()) i->OnSurveyItemClick.Add([this](bool s) { OnSurveyItemClick(s); });
    }
    if (engine::InputField* field = input.Get()) {
        // Both events lead to the same recomputation, so a confirmation that raises both only
        // reports the same value twice.
        field->onEndEdit.Add([this](const std::string& t) { OnInputEndInput(t); });
        field->onSubmit.Add([this](const std::string& t) { OnInputEndInput(t); });
    }
    if (fw::MyButton* b = skip.Get()) b->AddListener([this] { OnSkipClick(); });
}

void SurveyCard::ShowTop() {
    for (engine::CanvasGroup* g : {skipCanvas.Get(), dotCanvas.Get()}) {
        if (g) fw::TweenKit::DoFade(*g, 1, kTopFadeSeconds);
    }
}

// Sets the alpha directly instead of by a tween, so both groups vanish at once and ShowTop has 0
// to fade up from.
void SurveyCard::HideTop() {
    for (engine::CanvasGroup* g : {skipCanvas.Get(), dotCanvas.Get()}) {
        if (g) g->SetAlpha(0);
    }
}

std::string SurveyCard::GetSelectedItems() const {
    std::string out;
    // An empty slot is skipped but keeps its number: with slot 2 empty and the first and third
    // options ticked, the result is "1,3,".
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] && items[i]->IsSelect()) out += std::to_string(i + 1) + ",";
    }
    return out.empty() ? "NONE" : out;
}

bool SurveyCard::CheckInputOther() const { return input && !input->GetText().empty(); }

std::string SurveyCard::GetOtherInput() const { return CheckInputOther() ? input->GetText() : "NONE"; }

// One ticked option is enough and ends the search; the field is consulted only when none is
// ticked.
bool SurveyCard::CheckCanNext() const {
    for (const auto& item : items) {
        if (item && item->IsSelect()) return true;
    }
    return CheckInputOther();
}

void SurveyCard::UpdateSurveyCard() { OnSurveyCardChanged.Invoke(CheckCanNext()); }

}  // namespace hub
