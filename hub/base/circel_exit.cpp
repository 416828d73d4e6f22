/*
 * Turns a press held on the control into one exit event. A press stores its start time, Update
 * measures the hold each frame and turns the ring, and a release or a leaving pointer ends it
 * early. All of them meet in _touched, without which Update does nothing.
 */
#include "hub/base/circel_exit.h"

#include <algorithm>

#include "engine/tween/transform_tweens.h"
#include "hub/time_utilities.h"

namespace hub {

const engine::TypeInfo& CircelExit::StaticType() {
    // OnExit handlers are added at run time by the panel: a copy starts without any.
    static const engine::TypeInfo info = engine::TypeInfo::Make<CircelExit>("CircelExit", &engine::Behaviour::StaticType())
                                             .Field("circle", &CircelExit::circle);
    return info;
}

std::int64_t CircelExit::NowMillis() { return TimeUtilities::CurrentTimeMillis(); }

void CircelExit::OnPointerDown(engine::PointerEventData&) {
    _touched = true;
    _time = NowMillis();
}

void CircelExit::OnPointerUp(engine::PointerEventData&) { Release(); }
void CircelExit::OnPointerExit(engine::PointerEventData&) { Release(); }

void CircelExit::Release() {
    if (_touched) TurnBack();
    _touched = false;
}

void CircelExit::Cancel() {
    if (_touched) TurnBack();
}

void CircelExit::TurnBack() {
    if (circle) engine::DoLocalRotate(*circle, {0, 0, 180}, 0.1f);
}

void CircelExit::Update() {
    if (!_touched) return;
    std::int64_t elapsed = NowMillis() - _time;
    if (elapsed > kHoldMillis) {
        // Cleared before the handlers run, so a release they cause finds no hold to end.
        _touched = false;
        const engine::Ref<CircelExit> self(this);
        OnExit.Invoke();
        if (!self) return;  // a handler destroyed the control
        TurnBack();
        elapsed = kHoldMillis;
    }
    // After 100 ms the angle is 180 - 90 = 90. A clock set back gives a negative time, which
    // counts as 0.
    if (circle) circle->SetLocalEulerAngles({0, 0, 180 - static_cast<float>(std::max<std::int64_t>(elapsed, 0)) * 0.9f});
}

}  // namespace hub
