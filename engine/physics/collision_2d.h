#pragma once
// What a collision handler receives, and the handler interface itself. Callbacks run on the main
// thread after each physics step (never inside Box2D's solver), so a handler may destroy bodies,
// colliders or whole objects, move them or create new ones.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct ContactPoint2D {
    Vector2 point;   // world units
    Vector2 normal;  // unit vector pointing from the other collider towards the receiving one
};

// One collision as seen by one of its two colliders. `collider` is the other one; the handles read
// null once their targets are freed.
struct Collision2D {
    Ref<Collider2D> collider;
    Ref<Collider2D> otherCollider;  // the receiving collider
    Ref<Rigidbody2D> rigidbody;     // the other collider's body; null for a collider without one
    Ref<Rigidbody2D> otherRigidbody;
    // The other body's velocity minus the receiving body's, at first contact (world units/s).
    Vector2 relativeVelocity;
    // Points of first contact; empty for stays and exits.
    std::vector<ContactPoint2D> contacts;

    // The other collider's object, or nullptr once it is gone.
    SceneObject* GameObject() const;
};

// Components that want contact callbacks derive from this beside Behaviour. Callbacks go to every
// handler on the collider's object and, when the collider's body sits on an ancestor, on the
// body's object too; disabled handlers receive them as well. Collision callbacks are for pairs of
// solid colliders, trigger callbacks for pairs where at least one is a trigger. Enter and exit
// come once per pair of colliders; stay comes every step in between while a body of the pair is
// awake. A pair whose other collider is freed before its exit is delivered gets no exit.
class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace engine
