/*
 * Runs each effect as a coroutine that starts one short linear tween per step and then waits out
 * that step's duration. The public starters stop the previous run, refuse to start on an inactive
 * component, and keep the new handle in a member. That member's address, not its value, is also
 * the target tag of the tweens, so one effect can be killed without touching the other two. Shake
 * writes the anchored position, pulse the x and y scale and twist the z angle, so the three can
 * overlap.
 */
#include "hub/base/ui_component_base.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace hub {

const engine::TypeInfo& UIComponentBase::StaticType() {
    // Routines and the cached group are run-time state: a copy starts without them.
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<UIComponentBase>("UIComponentBase", &engine::Behaviour::StaticType());
    return info;
}

engine::RectTransform& UIComponentBase::RectT() const { return GetRectTransform(); }

engine::CanvasGroup& UIComponentBase::CG() {
    if (!canvasGroup) {
        engine::CanvasGroup* group = Owner().GetComponent<engine::CanvasGroup>();
        canvasGroup = engine::Ref<engine::CanvasGroup>(group ? group : &Owner().AddComponent<engine::CanvasGroup>());
    }
    return *canvasGroup;
}

// Pass the handle member itself, never a copy: the tweens are tagged with the member's address, so
// a copy would stop the routine but leave its step tween running. The kill also runs for an empty
// handle, because shake and twist clear theirs while their last tween is still playing.
void UIComponentBase::StopRoutine(engine::RoutineHandle& routine) {
    if (routine) engine::StopRoutine(routine);
    engine::Tweens::KillTweensOf(EffectTarget(routine));
    routine = {};
}

void UIComponentBase::Shake(int axis, engine::Vector2 pos, int shakeAmount, float shakeForce,
                            float shakeAnimDuration) {
    // Stopping comes before the active check, so a call on an inactive component still cancels the
    // old effect. The element stays where the killed tween left it, which is why `pos` must be the
    // rest position and not the current one: otherwise repeated shakes would drift.
    StopRoutine(shakeRoutine);
    if (!IsActiveAndEnabled()) return;
    shakeRoutine =
        engine::StartRoutine(*this, StartShake(axis, pos, shakeAmount, shakeForce, shakeAnimDuration), "shake");
}

void UIComponentBase::Pulse(engine::Vector2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration) {
    StopRoutine(pulseRoutine);
    if (!IsActiveAndEnabled()) return;
    pulseRoutine =
        engine::StartRoutine(*this, StartPulse(origScale, pulseAmount, pulseForce, pulseAnimDuration), "pulse");
}

void UIComponentBase::Twist(int twistAmount, float twistForce, float twistAnimDuration) {
    StopRoutine(twistRoutine);
    if (!IsActiveAndEnabled()) return;
    twistRoutine = engine::StartRoutine(*this, StartTwist(twistAmount, twistForce, twistAnimDuration), "twist");
}

engine::Routine UIComponentBase::StartShake(int axis, engine::Vector2 pos, int shakeAmount, float shakeForce,
                                            float shakeAnimDuration) {
    // With axis 0, pos.x 100, force 10 and amount 3 the targets are 90, 110, 90 and finally 100.
    // An amount of 0 goes straight to the return tween.
    for (int i = 0; i < shakeAmount; ++i) {
        if (axis == 0) {
            if (i % 2 == 0) {
                ShakeLeft(pos.x, shakeAnimDuration, shakeForce);
            } else {
                ShakeRight(pos.x, shakeAnimDuration, shakeForce);
            }
        } else if (i % 2 == 0) {
            ShakeUp(pos.y, shakeAnimDuration, shakeForce);
        } else {
            ShakeDown(pos.y, shakeAnimDuration, shakeForce);
        }
        co_await engine::Wait::Seconds(shakeAnimDuration);
    }
    // The return to rest is not awaited, so IsShaking() turns false while this tween still has its
    // full duration to play.
    MoveAnchoredAxis(axis, axis == 0 ? pos.x : pos.y, shakeAnimDuration);
    shakeRoutine = {};
}

engine::Routine UIComponentBase::StartPulse(engine::Vector2 origScale, int pulseAmount, float pulseForce,
                                            float pulseAnimDuration) {
    // One pulse is a grow half and a shrink half: force 1.2 over 0.4 s takes 0.2 s up to 1.2 times
    // the rest scale and 0.2 s back. Both halves are awaited, so IsPulsing() covers the whole
    // movement.
    const float half = pulseAnimDuration * 0.5f;
    for (int i = 0; i < pulseAmount; ++i) {
        ScaleTo(origScale * pulseForce, half);
        co_await engine::Wait::Seconds(half);
        ScaleTo(origScale, half);
        co_await engine::Wait::Seconds(half);
    }
    pulseRoutine = {};
}

engine::Routine UIComponentBase::StartTwist(int twistAmount, float twistForce, float twistAnimDuration) {
    // Each leg starts at the angle where the one before ended. Amount 2 and force 10 give 0 to
    // -10, -10 to 10, 10 to -10, then -10 to 0; the rest angle is fixed at 0.
    RotateZ(0, -twistForce, twistAnimDuration);
    co_await engine::Wait::Seconds(twistAnimDuration);
    float to = twistForce;
    for (int i = 0; i < twistAmount; ++i) {
        to = i % 2 == 0 ? twistForce : -twistForce;
        RotateZ(-to, to, twistAnimDuration);
        co_await engine::Wait::Seconds(twistAnimDuration);
    }
    RotateZ(to, 0, twistAnimDuration);
    twistRoutine = {};
}

void UIComponentBase::ShakeLeft(float origX, float animDuration, float shakeForce) {
    MoveAnchoredAxis(0, origX - shakeForce, animDuration);
}
void UIComponentBase::ShakeRight(float origX, float animDuration, float shakeForce) {
    MoveAnchoredAxis(0, origX + shakeForce, animDuration);
}
void UIComponentBase::ShakeUp(float origY, float animDuration, float shakeForce) {
    MoveAnchoredAxis(1, origY + shakeForce, animDuration);
}
void UIComponentBase::ShakeDown(float origY, float animDuration, float shakeForce) {
    MoveAnchoredAxis(1, origY - shakeForce, animDuration);
}

void UIComponentBase::MoveAnchoredAxis(int axis, float to, float duration) {
    engine::RectTransform& rt = RectT();
    // The previous step may not have finished when its wait ends; killing it keeps two tweens from
    // writing the same axis.
    engine::Tweens::KillTweensOf(EffectTarget(shakeRoutine));
    engine::Tweens::To<float>(
        [&rt, axis] { return axis == 0 ? rt.AnchoredPosition().x : rt.AnchoredPosition().y; },
        [&rt, axis](float v) {
            // The position is read again on every update so that only the chosen axis is replaced
            // and movement on the other one survives.
            engine::Vector2 p = rt.AnchoredPosition();
            (axis == 0 ? p.x : p.y) = v;
            rt.SetAnchoredPosition(p);
        },
        to, duration)
        .SetEase(engine::Ease::Linear)
        .SetLink(Owner())
        .SetTarget(EffectTarget(shakeRoutine));
}

void UIComponentBase::ScaleTo(engine::Vector2 to, float duration) {
    engine::Transform& t = GetTransform();
    engine::Tweens::KillTweensOf(EffectTarget(pulseRoutine));
    engine::Tweens::To<engine::Vector2>(
        [&t] { return engine::Vector2{t.LocalScale().x, t.LocalScale().y}; },
        [&t](engine::Vector2 s) { t.SetLocalScale({s.x, s.y, t.LocalScale().z}); }, to, duration)
        .SetEase(engine::Ease::Linear)
        .SetLink(Owner())
        .SetTarget(EffectTarget(pulseRoutine));
}

void UIComponentBase::RotateZ(float from, float to, float duration) {
    engine::Transform& t = GetTransform();
    // Both ends are given instead of reading the current angle, so the path keeps its sign: a
    // start of -10 read back as 350 would turn the long way round to 10.
    engine::Tweens::KillTweensOf(EffectTarget(twistRoutine));
    auto set = [&t](float z) {
        engine::Vector3 e = t.LocalEulerAngles();
        t.SetLocalEulerAngles({e.x, e.y, z});
    };
    set(from);
    engine::Tweens::Float(from, to, duration, set)
        .SetEase(engine::Ease::Linear)
        .SetLink(Owner())
        .SetTarget(EffectTarget(twistRoutine));
}

}  // namespace hub
