/*
 * Attaches the listener to an object and plays the press animation; the handlers tween the scale
 * first and then pass the event on through Fire.
 */
#include "framework/ui/event_trigger_listener.h"

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"

namespace fw {

const engine::TypeInfo& EventTriggerListener::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<EventTriggerListener>("EventTriggerListener", &engine::Behaviour::StaticType())
            .Field("_Animation", &EventTriggerListener::_Animation)
            .Field("Sound", &EventTriggerListener::Sound);
    return info;
}

EventTriggerListener& EventTriggerListener::Get(engine::SceneObject& object, bool Animation, bool Sound) {
    // Done before the lookup below, so the pressed colour is applied again even when the listener
    // already exists.
    if (auto* button = object.GetComponent<engine::Button>()) {
        engine::ColorBlock colors = button->Colors();
        colors.pressedColor = {1, 1, 1, 0.5f};
        button->SetColors(colors);
    }
    if (auto* existing = object.GetComponent<EventTriggerListener>()) return *existing;
    auto& listener = object.AddComponent<EventTriggerListener>();
    listener._Animation = Animation;
    listener.Sound = Sound;
    return listener;
}

void EventTriggerListener::Remove(engine::SceneObject& object, bool /*Animation*/) {
    if (auto* existing = object.GetComponent<EventTriggerListener>()) engine::Destroy(existing);
}

void EventTriggerListener::OnPointerDown(engine::PointerEventData&) {
    // The target comes from the stored scale, not the current one, so quick repeated presses do
    // not add up: a stored 1 gives 1.2 each time.
    if (_Animation) engine::DoScale(GetTransform(), _vector3 * kPressScale, kPressSeconds);
    Fire(onDown);
}

void EventTriggerListener::OnPointerUp(engine::PointerEventData&) {
    if (_Animation) engine::DoScale(GetTransform(), _vector3, kPressSeconds);
    Fire(onUp);
}

}  // namespace fw
