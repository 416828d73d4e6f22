/*
 * Animates one property of a scene object, chosen by type, from a start to an end value over a
 * duration. Play finds the component it needs, settles the start value and starts the run, at once
 * or after a delay. Update then advances the time each frame, turns it into an eased fraction and
 * writes the blended value, until Finish loops, destroys the component or calls the callback. The
 * static helpers find or add the component for a type and fill it in, but leave the call to Play
 * to their caller.
 */
#include "hub/ui/ui_animation.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/math_json.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace hub {

const engine::TypeInfo& UIAnimation::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<UIAnimation>("UIAnimation", &engine::Behaviour::StaticType())
                                             .Field("id", &UIAnimation::id)
                                             .Field("type", &UIAnimation::type)
                                             .Field("loopType", &UIAnimation::loopType)
                                             .Field("style", &UIAnimation::style)
                                             .Field("duration", &UIAnimation::duration)
                                             .Field("startDelay", &UIAnimation::startDelay)
                                             .Field("startOnFirstFrame", &UIAnimation::startOnFirstFrame)
                                             .Field("useCurrentFrom", &UIAnimation::useCurrentFrom)
                                             .Field("playOnStart", &UIAnimation::playOnStart)
                                             .Field("animationCurve", &UIAnimation::animationCurve)
                                             .Field("fromValue", &UIAnimation::fromValue)
                                             .Field("toValue", &UIAnimation::toValue)
                                             .Field("fromColor", &UIAnimation::fromColor)
                                             .Field("toColor", &UIAnimation::toColor)
                                             .Field("destroyOnFinish", &UIAnimation::destroyOnFinish);
    return info;
}

namespace {

// These are the types for which Init looks up m_RectT; the two lists must stay in step, or Check
// passes a type that then does nothing.
bool NeedsRect(UIAnimation::AnimationType type) {
    using T = UIAnimation::AnimationType;
    return type == T::PositionX || type == T::PositionY || type == T::Width || type == T::Height;
}

}  // namespace

void UIAnimation::Start() {
    if (playOnStart) Play();
}

// The order matters: Init finds the components that Check tests and SetFromValue reads, and the
// start value must be settled before the first frame is drawn from it. With startOnFirstFrame the
// start value already shows during the delay; with a duration of 0 the end value shows instead, as
// GetLerpT then gives 1.
void UIAnimation::Play() {
    Init();
    if (!Check()) return;
    if (useCurrentFrom) SetFromValue();
    if (startOnFirstFrame) UpdateAnimation(0);
    if (startDelay > 0) {
        // One pending start at a time: a new Play replaces the earlier wait.
        engine::StopRoutine(m_DelayRoutine);
        m_DelayRoutine = engine::StartRoutine(*this, StartAfterDelay(startDelay));
        return;
    }
    PlayAnimation();
}

// Starts the run from its beginning, also when one is already under way.
void UIAnimation::PlayAnimation() {
    isPlaying = true;
    elapsedTime = 0;
}

engine::Routine UIAnimation::StartAfterDelay(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    PlayAnimation();
}

void UIAnimation::Init() {
    switch (type) {
        case AnimationType::PositionX:
        case AnimationType::PositionY:
        case AnimationType::Width:
        case AnimationType::Height:
            m_RectT = dynamic_cast<engine::RectTransform*>(&GetTransform());
            break;
        case AnimationType::Color:
            m_Graphic = Owner().GetComponent<engine::Graphic>();
            break;
        case AnimationType::Alpha:
            // A later Play finds the group added by an earlier one, so it is added once.
            // m_CanvasGroupAdded records that this animation owns the group, and DestroyAnimation
            // then removes it; a group that was there before stays.
            m_CanvasGroup = Owner().GetComponent<engine::CanvasGroup>();
            if (!m_CanvasGroup) {
                engine::CanvasGroup& added = Owner().AddComponent<engine::CanvasGroup>();
                added.SetBlocksRaycasts(false);
                m_CanvasGroup = &added;
                m_CanvasGroupAdded = true;
            }
            break;
        case AnimationType::ScaleX:
        case AnimationType::ScaleY:
        case AnimationType::RotationZ:
            break;
    }
}

// Scale and rotation use the plain transform and need no test. On failure Play stops before it
// changes a value or starts the clock.
bool UIAnimation::Check() {
    const char* missing = nullptr;
    if (NeedsRect(type) && !m_RectT) missing = "RectTransform";
    if (type == AnimationType::Color && !m_Graphic) missing = "Graphic";
    if (type == AnimationType::Alpha && !m_CanvasGroup) missing = "CanvasGroup";
    if (!missing) return true;
    engine::log::Error("[UIAnimation] Cannot play {0} animation on {1}: no {2} found", fw::EnumToString(type),
                       Owner().Name(), missing);
    return false;
}

float UIAnimation::CurrentValue() const {
    const engine::Transform& t = GetTransform();
    switch (type) {
        case AnimationType::PositionX: return m_RectT ? m_RectT->AnchoredPosition().x : 0;
        case AnimationType::PositionY: return m_RectT ? m_RectT->AnchoredPosition().y : 0;
        case AnimationType::ScaleX: return t.LocalScale().x;
        case AnimationType::ScaleY: return t.LocalScale().y;
        case AnimationType::RotationZ: return t.LocalEulerAngles().z;
        case AnimationType::Width: return m_RectT ? m_RectT->SizeDelta().x : 0;
        case AnimationType::Height: return m_RectT ? m_RectT->SizeDelta().y : 0;
        case AnimationType::Alpha: return m_CanvasGroup ? m_CanvasGroup->Alpha() : 0;
        // Colour does not fit in a float; SetFromValue handles it before it gets here.
        case AnimationType::Color: return 0;
    }
    return 0;
}

// Overwrites the stored start value, so an earlier fromValue or fromColor is lost once
// useCurrentFrom has been applied.
void UIAnimation::SetFromValue() {
    if (type == AnimationType::Color) {
        if (m_Graphic) fromColor = m_Graphic->GetColor();
        return;
    }
    fromValue = CurrentValue();
}

void UIAnimation::UpdateAnimation(float time) {
    const float t = GetLerpT(time);
    if (type == AnimationType::Color) {
        if (m_Graphic) m_Graphic->SetColor(GetColorValue(t));
        return;
    }
    SetValue(GetValue(t));
}

// Maps elapsed time to the blend fraction. For a duration of 0.5 and a time of 0.25 the plain
// fraction is 0.5, which EaseIn turns into 0.125 and EaseOut into 0.875. Time past the end counts
// as the end, and a duration of 0 gives 1 without dividing.
float UIAnimation::GetLerpT(float time) const {
    const float t = duration == 0 ? 1.0f : std::min(time, duration) / duration;
    switch (style) {
        case Style::Linear: return t;
        case Style::EaseIn: return t * t * t;
        case Style::EaseOut: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Style::Custom: return engine::EvaluateKeys(animationCurve, engine::Interpolation::Curve, t).x;
    }
    return t;
}

// The fraction is not clamped here: from 0 to 100, a custom curve that yields 1.1 gives 110.
float UIAnimation::GetValue(float t) const { return fromValue + (toValue - fromValue) * t; }

engine::Color UIAnimation::GetColorValue(float t) const { return engine::Color::Lerp(fromColor, toColor, t); }

// Writes one axis and reads the others back at that moment, so animations of different types, such
// as PositionX and PositionY, can run on the same object together.
void UIAnimation::SetValue(float value) {
    engine::Transform& t = GetTransform();
    switch (type) {
        case AnimationType::PositionX:
            if (m_RectT) m_RectT->SetAnchoredPosition({value, m_RectT->AnchoredPosition().y});
            break;
        case AnimationType::PositionY:
            if (m_RectT) m_RectT->SetAnchoredPosition({m_RectT->AnchoredPosition().x, value});
            break;
        case AnimationType::ScaleX: {
            engine::Vector3 s = t.LocalScale();
            s.x = value;
            t.SetLocalScale(s);
            break;
        }
        case AnimationType::ScaleY: {
            engine::Vector3 s = t.LocalScale();
            s.y = value;
            t.SetLocalScale(s);
            break;
        }
        case AnimationType::RotationZ: {
            engine::Vector3 e = t.LocalEulerAngles();
            e.z = value;
            t.SetLocalEulerAngles(e);
            break;
        }
        case AnimationType::Width:
            if (m_RectT) m_RectT->SetSizeDelta({value, m_RectT->SizeDelta().y});
            break;
        case AnimationType::Height:
            if (m_RectT) m_RectT->SetSizeDelta({m_RectT->SizeDelta().x, value});
            break;
        case AnimationType::Alpha:
            if (m_CanvasGroup) m_CanvasGroup->SetAlpha(value);
            break;
        case AnimationType::Color:
            break;
    }
}

void UIAnimation::Update() {
    if (!isPlaying) return;
    elapsedTime += engine::Time::DeltaTime();
    // Drawn before the end test, so the last frame lands on the end of the curve even when the
    // time has run past the duration.
    UpdateAnimation(elapsedTime);
    if (elapsedTime >= duration) Finish();
}

void UIAnimation::Finish() {
    // Cleared first because Play may return without starting, on a failed check or for a delay.
    // Otherwise Update would come back here each frame, as elapsedTime is still past the duration.
    isPlaying = false;
    switch (loopType) {
        // Both loops go through Play, so the start delay applies to each round. They also return
        // early, so a looping animation neither destroys itself nor calls the callback here.
        case LoopType::Repeat:
            Play();
            return;
        case LoopType::Reverse:
            // Without this, Play would replace the swapped start value with the current one. A run
            // from 0 to 100 is followed by one from 100 to 0, then 0 to 100 again.
            useCurrentFrom = false;
            std::swap(fromValue, toValue);
            std::swap(fromColor, toColor);
            Play();
            return;
        case LoopType::None:
            break;
    }
    // Marks the animation as destroyed before the callback runs, so a callback that asks
    // GetUIAnimation for the same type gets another component, not this one.
    if (destroyOnFinish) DestroyAnimation();
    if (OnAnimationFinished) {
        // A copy: the callback may replace itself or start another animation here.
        FinishedCallback callback = OnAnimationFinished;
        callback(Owner());
    }
}

void UIAnimation::DestroyAnimation() {
    // Makes repeated calls harmless, for example DestroyAllAnimations after Finish.
    if (isDestroyed) return;
    isDestroyed = true;
    isPlaying = false;
    // A start still waiting for its delay must not set isPlaying again.
    engine::StopRoutine(m_DelayRoutine);
    if (m_CanvasGroupAdded && m_CanvasGroup) engine::Destroy(m_CanvasGroup.Get());
    m_CanvasGroupAdded = false;
    engine::Destroy(this);
}

// ---- helpers ----

UIAnimation& UIAnimation::GetUIAnimation(engine::SceneObject& element, AnimationType type) {
    // Reuses the live animation of this type, so that two of them do not write the same property.
    // A reused one keeps settings the helpers do not touch, such as style, loopType and
    // startDelay.
    for (UIAnimation* anim : element.GetComponents<UIAnimation>()) {
        if (anim->type == type && !anim->isDestroyed) return *anim;
    }
    UIAnimation& added = element.AddComponent<UIAnimation>();
    added.type = type;
    return added;
}

UIAnimation& UIAnimation::CreateUIAnimation(engine::SceneObject& element, AnimationType type, float duration,
                                            bool useCurrentFrom) {
    UIAnimation& anim = GetUIAnimation(element, type);
    anim.duration = duration;
    anim.useCurrentFrom = useCurrentFrom;
    // The component removes itself after a run that does not loop, so the returned reference is
    // for setting up and starting the run, not for keeping.
    anim.destroyOnFinish = true;
    return anim;
}

UIAnimation& UIAnimation::CreateAnimation(AnimationType type, engine::SceneObject& element, bool useCurrentFrom, float from,
                                          float to, float duration) {
    UIAnimation& anim = CreateUIAnimation(element, type, duration, useCurrentFrom);
    // With useCurrentFrom the from argument is ignored; the start value is read when Play is
    // called, not here.
    if (!useCurrentFrom) anim.fromValue = from;
    anim.toValue = to;
    return anim;
}

UIAnimation& UIAnimation::CreateColorAnimation(engine::SceneObject& element, bool useCurrentFrom, engine::Color from,
                                               engine::Color to, float duration) {
    UIAnimation& anim = CreateUIAnimation(element, AnimationType::Color, duration, useCurrentFrom);
    if (!useCurrentFrom) anim.fromColor = from;
    anim.toColor = to;
    return anim;
}

// Name serves as both the method and the AnimationType value, so the two must be spelled alike.
// Each use defines two overloads: without a start value the run begins at the current one and the
// 0 passed is unused.
#define HUB_UI_ANIMATION_RECT_HELPERS(Name)                                                            \
    UIAnimation& UIAnimation::Name(engine::RectTransform& rect, float to, float duration) {            \
        return CreateAnimation(AnimationType::Name, rect.Owner(), true, 0, to, duration);                       \
    }                                                                                                  \
    UIAnimation& UIAnimation::Name(engine::RectTransform& rect, float from, float to, float duration) { \
        return CreateAnimation(AnimationType::Name, rect.Owner(), false, from, to, duration);                   \
    }
HUB_UI_ANIMATION_RECT_HELPERS(PositionX)
HUB_UI_ANIMATION_RECT_HELPERS(PositionY)
HUB_UI_ANIMATION_RECT_HELPERS(ScaleX)
HUB_UI_ANIMATION_RECT_HELPERS(ScaleY)
HUB_UI_ANIMATION_RECT_HELPERS(RotationZ)
HUB_UI_ANIMATION_RECT_HELPERS(Width)
HUB_UI_ANIMATION_RECT_HELPERS(Height)
#undef HUB_UI_ANIMATION_RECT_HELPERS

UIAnimation& UIAnimation::Alpha(engine::SceneObject& element, float to, float duration) {
    return CreateAnimation(AnimationType::Alpha, element, true, 0, to, duration);
}

UIAnimation& UIAnimation::Alpha(engine::SceneObject& element, float from, float to, float duration) {
    return CreateAnimation(AnimationType::Alpha, element, false, from, to, duration);
}

UIAnimation& UIAnimation::Color(engine::Graphic& graphic, engine::Color to, float duration) {
    // White only fills the parameter: with useCurrentFrom true it is not stored, and Play reads
    // the graphic's own colour.
    return CreateColorAnimation(graphic.Owner(), true, engine::Color::White(), to, duration);
}

UIAnimation& UIAnimation::Color(engine::Graphic& graphic, engine::Color from, engine::Color to, float duration) {
    return CreateColorAnimation(graphic.Owner(), false, from, to, duration);
}

void UIAnimation::PlayAllById(engine::SceneObject& element, const std::string& id) {
    // The matches are gathered in a list of their own before the first Play, which may add a
    // component to the element.
    for (UIAnimation* anim : GetAnimationsById(element, id)) anim->Play();
}

void UIAnimation::StopAllById(engine::SceneObject& element, const std::string& id) {
    for (UIAnimation* anim : GetAnimationsById(element, id)) anim->Stop();
}

// Unlike GetUIAnimation this adds nothing: it gives the first animation of the type, or null when
// there is none.
UIAnimation* UIAnimation::GetAnimation(engine::SceneObject& element, AnimationType type) {
    for (UIAnimation* anim : element.GetComponents<UIAnimation>()) {
        if (anim->type == type) return anim;
    }
    return nullptr;
}

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(engine::SceneObject& element, const std::string& id) {
    std::vector<UIAnimation*> found;
    for (UIAnimation* anim : element.GetComponents<UIAnimation>()) {
        if (anim->id == id) found.push_back(anim);
    }
    return found;
}

void UIAnimation::DestroyAllAnimations(engine::SceneObject& element) {
    // Goes through DestroyAnimation, so waiting starts are stopped and canvas groups added by the
    // animations are removed as well.
    for (UIAnimation* anim : element.GetComponents<UIAnimation>()) anim->DestroyAnimation();
}

}  // namespace hub
