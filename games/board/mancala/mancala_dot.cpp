/*
 * Throws one stone by tweening its rigid body to a point. Awake caches the body on the stone's own
 * object, and MoveTo reads the start from the transform but writes each step through the body, so
 * the motion goes through the physics.
 */
#include "games/board/mancala/mancala_dot.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace games::mancala {

const engine::TypeInfo& MancalaDot::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<MancalaDot>("MancalaDot", &engine::Behaviour::StaticType());
    return info;
}

void MancalaDot::Awake() {
    if (engine::Rigidbody2D* body = Owner().GetComponent<engine::Rigidbody2D>()) _rigidbody = *body;
}

void MancalaDot::MoveTo(engine::Vector3 target, float seconds) {
    engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body) {
        engine::log::Error("MancalaDot: no rigid body: the stone stays where it is");
        return;
    }
    // From the transform: a stone just placed has not been synced to its body yet.
    engine::Transform* t = &GetTransform();
    auto getter = [t] { return t->Position().xy(); };
    auto setter = [body](engine::Vector2 at) { body->MovePosition(at); };
    // Only x and y of the target count; its z is dropped.
    engine::Tweens::To<engine::Vector2>(*body, getter, setter, target.xy(), seconds);
}

}  // namespace games::mancala
