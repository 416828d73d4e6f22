/*
 * Adds a small z turn to the element's local rotation on each update.
 */
#include "hub/ui/ui_rotate.h"

#include "engine/core/transform.h"
#include "engine/time/time.h"

namespace hub {

const engine::TypeInfo& UIRotate::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<UIRotate>("UIRotate", &engine::Behaviour::StaticType()).Field("speed", &UIRotate::speed);
    return info;
}

void UIRotate::Update() {
    engine::Transform& t = GetTransform();
    // Scaling by the frame time ties the turn to seconds: speed 90 with a 0.02 s frame adds 1.8
    // degrees.
    t.SetLocalRotation(t.LocalRotation() * engine::Quaternion::Euler({0, 0, speed * engine::Time::DeltaTime()}));
}

}  // namespace hub
