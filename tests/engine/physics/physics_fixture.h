/*
 * Builds the small scenes that the physics tests share and records the contact callbacks they
 * cause. The helpers create objects in the scene and hand back references or nothing, so tests set
 * up a Runtime first. A box from StaticBox gets no rigidbody and stays put, while one from Ball
 * gets a body and moves. A Recorder added to either turns each callback into a line of text that
 * tests count afterwards.
 */
#pragma once
// A runtime with a walled box for physics tests, and a handler that counts its callbacks.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace physics_test {

using namespace engine;

// Records each callback as "<kind> <other object's name>".
class Recorder : public Behaviour, public ICollisionHandler2D {
public:
    Recorder() : Behaviour(kHookNone) {}
    std::vector<std::string> calls;
    // Optional hook that runs inside the physics callback, for tests that change the scene in the
    // middle of a contact.
    std::function<void(const std::string& kind, Collider2D& other)> onCall;

    // Matches whole entries, so the call must give both kind and name, as in "trigger-enter zone".
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
    void OnCollisionEnter2D(const Collision2D& c) override { Note("collision-enter", *c.collider); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("collision-stay", *c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("collision-exit", *c.collider); }
    void OnTriggerEnter2D(Collider2D& o) override { Note("trigger-enter", o); }
    void OnTriggerStay2D(Collider2D& o) override { Note("trigger-stay", o); }
    void OnTriggerExit2D(Collider2D& o) override { Note("trigger-exit", o); }

private:
    void Note(const std::string& kind, Collider2D& other) {
        calls.push_back(kind + " " + other.Owner().Name());
        // Keep this last: the hook may destroy this recorder's object, so members should not be
        // touched afterwards.
        if (onCall) onCall(kind, other);
    }
};

// `center` is a world position even under a parent, and `size` is the full width and height, not
// half.
inline SceneObject& StaticBox(const std::string& name, Vector2 center, Vector2 size, SceneObject* parent = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.GetTransform().SetPosition({center.x, center.y, 0});
    o.AddComponent<BoxCollider2D>().SetSize(size);
    return o;
}

// Floor and walls of an open box spanning [-halfWidth, halfWidth] x [0, height] inside.
inline void WalledBox(float halfWidth, float height) {
    const float t = 0.5f;
    // The floor is one wall thickness longer at each end, so it closes the corners under the
    // walls. For a half width of 2 it is 5 long, with its top at y 0.
    StaticBox("floor", {0, -t / 2}, {2 * halfWidth + 2 * t, t});
    StaticBox("left", {-halfWidth - t / 2, height / 2}, {t, height});
    StaticBox("right", {halfWidth + t / 2, height / 2}, {t, height});
}

inline SceneObject& Ball(const std::string& name, Vector2 at, float radius = 0.25f) {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetPosition({at.x, at.y, 0});
    o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>().SetRadius(radius);
    return o;
}

}  // namespace physics_test
