/*
 * Moves a disc along one axis by integrating its speed in each physics step. InitDot puts a disc
 * in its waiting state, Drop fixes the start, the resting point and the distance between them, and
 * FixedUpdate then advances the fall until a landing is too slow to bounce. The position is always
 * worked out from the distance travelled, so it cannot drift off the line between start and rest.
 * A reused disc needs InitDot before its next Drop, because only that rearms the landing sound.
 */
#include "games/board/fourinrow/in_row_dot.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_codecs.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"

namespace games::fourinrow {

const engine::TypeInfo& InRowDot::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<InRowDot>("InRowDot", &engine::Behaviour::StaticType())
                                             .Field("dot", &InRowDot::dot)
                                             .Field("red", &InRowDot::red)
                                             .Field("blue", &InRowDot::blue)
                                             .Field("radius", &InRowDot::radius)
                                             .Field("dot1", &InRowDot::dot1)
                                             .Field("dot2", &InRowDot::dot2)
                                             .Field("dot3", &InRowDot::dot3)
                                             .Field("dot4", &InRowDot::dot4);
    return info;
}

void InRowDot::InitDot(bool r) {
    _x = _y = -1;
    _droped = false;
    _falling = false;
    _speed = 0;
    _red = r;
    if (engine::Image* image = dot.Get()) image->SetSprite(r ? red : blue);
    GetTransform().SetLocalEulerAngles({0, 0, 0});
}

const engine::PhysicsMaterial2D& InRowDot::MaterialForRow(int row) const {
    switch (row) {
    case 0: return dot1;
    case 1: return dot2;
    case 2: return dot3;
    default: return dot4;
    }
}

void InRowDot::Drop(int x, int y, bool toDown, engine::Vector3 rest) {
    _x = x;
    _y = y;
    _material = MaterialForRow(y);
    _toDown = toDown;
    _start = GetTransform().Position();
    // Only the coordinate along the fall is taken from the given point; the other stays at the
    // start, so the disc cannot shift sideways if the two are not quite aligned.
    _rest = toDown ? engine::Vector3{_start.x, rest.y, _start.z} : engine::Vector3{rest.x, _start.y, _start.z};
    const float units = UiUnitsPerCanvasUnit();
    // Dividing by the parent's scale turns world distance into canvas units: at a scale of 0.5,
    // 350 world units are 700 canvas units.
    _distance = std::fabs(toDown ? _start.y - _rest.y : _rest.x - _start.x) / units;
    _travelled = 0;
    _speed = kDropSpeed;
    _falling = true;
}

// A bouncing disc passes through speed 0 at the top of each bounce; it counts as stopped only once
// it rests.
bool InRowDot::IsStop() const { return !_falling && Speed() < kStopSpeed; }

float InRowDot::UiUnitsPerCanvasUnit() const {
    const engine::Transform* parent = GetTransform().Parent();
    // Measures how long one local unit along the parent's x becomes in world space. A zero scale
    // falls back to 1, which keeps the division in Drop finite.
    const float scale = parent ? (parent->TransformPoint({1, 0, 0}) - parent->TransformPoint({0, 0, 0})).Magnitude() : 1.0f;
    return scale > 0 ? scale : 1.0f;
}

void InRowDot::FixedUpdate() {
    if (!_falling) return;
    const float dt = engine::Time::FixedDeltaTime();
    const engine::Vector2 g = engine::Physics2D::Gravity();
    const float gravity = _toDown ? -g.y : g.x;  // along the fall
    _speed += gravity * dt;
    // Speed is in physics units, distance in canvas units: at speed 8 a step of 0.02 s covers 8 *
    // 0.02 * 100 = 16 canvas units.
    _travelled += _speed * dt * engine::kCanvasUnitsPerWorldUnit;
    if (_travelled >= _distance) {
        // Holding the distance at the resting point stops a fast step from carrying the disc
        // through the floor.
        _travelled = _distance;
        if (!_droped) {
            _droped = true;
            hub::AudioHelper::S().PlaySoundShoot(hub::Constants::SoundRowUp);
        }
        // Bounces back with the surface's bounciness while fast enough, else it rests.
        _speed = _speed > kBounceThreshold ? -_speed * _material.bounciness : 0;
        // A surface with bounciness 0 also ends here, since negative zero compares equal to 0.
        // Otherwise the speed is now negative and gravity has to turn it round before the next
        // landing.
        if (_speed == 0) _falling = false;
    }
    // A disc dropped exactly at its resting point has distance 0, so the share is set to 1 instead
    // of dividing by zero.
    const float t = _distance > 0 ? _travelled / _distance : 1.0f;
    const engine::Vector3 at = _start + (_rest - _start) * t;
    // Through the anchored position, which a rectangle's layout keeps.
    engine::Transform& self = GetTransform();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&self)) {
        const engine::Transform* parent = rect->Parent();
        const engine::Vector3 local = parent ? parent->InverseTransformPoint(at) : at;
        // The bracket is the constant offset between local and anchored position. With local 50
        // and anchored 20 it is 30, so a target of local 90 becomes anchored 60.
        rect->SetAnchoredPosition(local.xy() - (rect->LocalPosition().xy() - rect->AnchoredPosition()));
    } else {
        self.SetPosition(at);
    }
}

}  // namespace games::fourinrow
