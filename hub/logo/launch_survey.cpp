/*
 * Runs a survey of three stacked cards with one shared Continue button. Init puts the stack off
 * screen and dims the rear cards; Show slides it in and starts at the first card. Each Continue
 * logs the answers of the current card, brings the next one forward, and after the third raises
 * OnFinished; a skip raises it from any card. _index, counted from 0, is the only record of which
 * card is in front, so the order of steps around its change matters.
 */
#include "hub/logo/launch_survey.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "framework/runtime/engine_event_id.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/ui/tween_kit.h"
#include "hub/nav/hub_links.h"

namespace hub {
namespace {

fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

// Tweens the local x of `t` to `x` (y and z kept).
void MoveX(engine::Transform& t, float x, float seconds) {
    const engine::Vector3 from = t.LocalPosition();
    fw::TweenKit::DoLocalMoveFromTo(t, from, {x, from.y, from.z}, seconds);
}

// The tween covers the whole position, with x and z fixed at their values at the call. Running
// MoveX and MoveY together on one transform would therefore set them against each other.
void MoveY(engine::Transform& t, float y, float seconds) {
    const engine::Vector3 from = t.LocalPosition();
    fw::TweenKit::DoLocalMoveFromTo(t, from, {from.x, y, from.z}, seconds);
}

}  // namespace

const engine::TypeInfo& LaunchSurvey::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<LaunchSurvey>("LaunchSurvey", &engine::Behaviour::StaticType())
                                             .Field("button", &LaunchSurvey::button)
                                             .Field("buttonText", &LaunchSurvey::buttonText)
                                             .Field("cards", &LaunchSurvey::cards)
                                             .Field("card", &LaunchSurvey::card)
                                             .Field("card2", &LaunchSurvey::card2)
                                             .Field("card3", &LaunchSurvey::card3)
                                             .Field("card2Canvas", &LaunchSurvey::card2Canvas)
                                             .Field("card3Canvas", &LaunchSurvey::card3Canvas)
                                             .Field("continueBg", &LaunchSurvey::continueBg)
                                             .Field("grey", &LaunchSurvey::grey);
    return info;
}

void LaunchSurvey::Awake() {
    if (fw::MyButton* b = button.Get()) b->AddListener([this] { OnContinueClick(); });
    for (SurveyCard* c : {card.Get(), card2.Get(), card3.Get()}) {
        if (!c) continue;
        // The cards do not say which of them is reporting; the handlers rely on only the front
        // card being in use and on _index for its number.
        c->OnSurveyCardChanged.Add([this](bool canNext) { OnSurveyCardChanged(canNext); });
        c->OnSurveyCardSkipClick.Add([this] { OnSurveyCardSkipClick(); });
    }
}

// Registered only while enabled. Both calls have to name the same listener, or the one added here
// would stay on the bus.
void LaunchSurvey::OnEnable() { Bus().Register(fw::EngineEventID::OnLanguageChange, LanguageListener()); }
void LaunchSurvey::OnDisable() { Bus().UnRegister(fw::EngineEventID::OnLanguageChange, LanguageListener()); }

void LaunchSurvey::Init() {
    UpdateButtonText();
    // Front to back the cards fade from full to 0.4 to 0.15; ShowCard2 later moves the third card
    // up to the 0.4 set here.
    if (engine::CanvasGroup* g = card2Canvas.Get()) g->SetAlpha(0.4f);
    if (engine::CanvasGroup* g = card3Canvas.Get()) g->SetAlpha(0.15f);
    if (engine::Transform* t = cards.Get()) t->SetLocalPosition({kCardsOffscreenX, t->LocalPosition().y, 0});
}

// Switches the click and the look together: grey material while disabled, none while enabled.
void LaunchSurvey::SetContinueEnabled(bool enabled) {
    if (fw::MyButton* b = button.Get()) b->SetInteractable(enabled);
    if (engine::Image* bg = continueBg.Get()) bg->SetMaterial(enabled ? nullptr : grey);
}

void LaunchSurvey::Show() {
    _index = 0;
    // Stays off until the card reports, through OnSurveyCardChanged, that the player may go on.
    SetContinueEnabled(false);
    if (engine::Transform* t = cards.Get()) MoveX(*t, 0, kMoveSeconds);
    if (SurveyCard* c = card.Get()) c->ShowTop();
    if (SurveyCard* c = card2.Get()) c->HideTop();
    if (SurveyCard* c = card3.Get()) c->HideTop();
    Links().LogEvent("Onbroading_Question_1_Show");
}

// The order is fixed by _index: the answers are logged while it still points at the submitted
// card, ShowNext raises it, and the button text is chosen from the new value. Disabling comes
// last, so the new card begins without a usable button.
void LaunchSurvey::OnContinueClick() {
    LogSubmitEvent();
    ShowNext();
    UpdateButtonText();
    SetContinueEnabled(false);
}

void LaunchSurvey::LogSubmitEvent() {
    const std::array<SurveyCard*, 3> all{card.Get(), card2.Get(), card3.Get()};
    // After the last submit _index is 3, past the end of the array, so it is capped at the third
    // card.
    const int i = std::min(_index, 2);
    SurveyCard* c = all[static_cast<std::size_t>(i)];
    if (!c) return;
    Links().LogEvent("Onbroading_Question_" + std::to_string(i + 1) + "_Answer",
                     {{"options", c->GetSelectedItems()}, {"other", c->GetOtherInput()}});
}

// From 0 and 1 this brings up the second and third card. From 2 there is no card left, so
// OnFinished gets 3, the number of the page just answered.
void LaunchSurvey::ShowNext() {
    const int old = _index;
    _index = old + 1;
    if (old == 0) {
        ShowCard2();
        Links().LogEvent("Onbroading_Question_2_Show");
    } else if (old == 1) {
        ShowCard3();
        Links().LogEvent("Onbroading_Question_3_Show");
    } else {
        OnFinished.Invoke(old + 1);
    }
}

// Sends the first card out to the left and moves the others one place up: the second takes the
// first's height at full scale, the third takes the height, scale and alpha the second had.
void LaunchSurvey::ShowCard2() {
    SurveyCard* c1 = card.Get();
    SurveyCard* c2 = card2.Get();
    SurveyCard* c3 = card3.Get();
    if (!c1 || !c2 || !c3) return;
    MoveX(c1->GetTransform(), -kCardsOffscreenX, kMoveSeconds);
    // Heights and scale are read before the tweens that change them are started, so each card aims
    // at the place its neighbour is leaving. MoveX on the first card keeps y, so y1 is unaffected.
    const float y1 = c1->GetTransform().LocalPosition().y;
    const float y2 = c2->GetTransform().LocalPosition().y;
    const float scale2 = c2->GetTransform().LocalScale().x;
    fw::TweenKit::DoScale(c2->GetTransform(), 1, kMoveSeconds);
    MoveY(c2->GetTransform(), y1, kMoveSeconds);
    fw::TweenKit::DoScale(c3->GetTransform(), scale2, kMoveSeconds);
    MoveY(c3->GetTransform(), y2, kMoveSeconds);
    if (engine::CanvasGroup* g = card2Canvas.Get()) fw::TweenKit::DoFade(*g, 1, kMoveSeconds);
    if (engine::CanvasGroup* g = card3Canvas.Get()) fw::TweenKit::DoFade(*g, 0.4f, kMoveSeconds);
    c2->ShowTop();
    c3->HideTop();
}

void LaunchSurvey::ShowCard3() {
    SurveyCard* c2 = card2.Get();
    SurveyCard* c3 = card3.Get();
    if (!c2 || !c3) return;
    // By now the second card stands in the front place, so its height is the target for the third.
    const float y2 = c2->GetTransform().LocalPosition().y;
    MoveX(c2->GetTransform(), -kCardsOffscreenX, kMoveSeconds);
    fw::TweenKit::DoScale(c3->GetTransform(), 1, kMoveSeconds);
    MoveY(c3->GetTransform(), y2, kMoveSeconds);
    if (engine::CanvasGroup* g = card3Canvas.Get()) fw::TweenKit::DoFade(*g, 1, kMoveSeconds);
    c3->ShowTop();
}

// Slides out the parent of all the cards, so it works from whichever card is in front.
void LaunchSurvey::Hide() {
    if (fw::MyButton* b = button.Get()) b->Owner().SetActive(false);
    if (engine::Transform* t = cards.Get()) MoveX(*t, -kCardsOffscreenX, kMoveSeconds);
}

void LaunchSurvey::OnSurveyCardChanged(bool canNext) { SetContinueEnabled(canNext); }

void LaunchSurvey::OnSurveyCardSkipClick() {
    // Reports the page number counted from 1, so a skip on the second card gives 2. _index does
    // not change, and the event below logs the same number.
    OnFinished.Invoke(_index + 1);
    Links().LogEvent("Onbroading_Question_Skip", "page", _index + 1);
}

void LaunchSurvey::UpdateButtonText() {
    if (fw::MyTMP* t = buttonText.Get()) {
        // From index 2, the last card, the button says Submit; before that it says Continue.
        t->SetText(fw::I18NMgr::S().GetCurrentLanguageStr(_index >= 2 ? fw::LanguageDefine::Onbroading_Submit
                                                                     : fw::LanguageDefine::Onbroading_Continue));
    }
}

}  // namespace hub
