/*
 * Places, turns, walks and searches scene objects through their transforms. The object versions
 * fetch the transform and set it directly, the single-axis setters share one helper, and a layer
 * change runs through the breadth-first walk. Nothing is kept between calls.
 */
#include "framework/util/scene_extensions.h"

#include <cmath>
#include <deque>
#include <numbers>

#include "engine/core/ref.h"

namespace fw::CustomExtensions {

using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

void ResetTrans(Transform& trans, float scaleRate, bool /*local*/) {
    trans.SetLocalPosition({});
    trans.SetLocalEulerAngles({});
    trans.SetLocalScale(Vector3{1, 1, 1} * scaleRate);
}

void ResetTrs(SceneObject& go) {
    Transform& trans = go.GetTransform();
    trans.SetLocalPosition({});
    trans.SetLocalScale({1, 1, 1});
    trans.SetLocalRotation(Quaternion::Identity());
}

void ResetLocalAngle(SceneObject& go) { go.GetTransform().SetLocalEulerAngles({}); }
void ResetLocalPos(SceneObject& go) { go.GetTransform().SetLocalPosition({}); }
void SetLocalPos(SceneObject& obj, Vector3 pos) { obj.GetTransform().SetLocalPosition(pos); }
void SetPos(SceneObject& obj, Vector3 pos) { obj.GetTransform().SetPosition(pos); }
void SetAngle(SceneObject& obj, Vector3 angle) { obj.GetTransform().SetLocalEulerAngles(angle); }

namespace {
// Sets one axis (0 x, 1 y, 2 z) of the world or local position, keeping the others.
void SetAxis(Transform& trans, int axis, float value, bool world) {
    // The position setters take a whole vector, so the other two components are read first and
    // written back as they were.
    Vector3 p = world ? trans.Position() : trans.LocalPosition();
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = value;
    if (world) trans.SetPosition(p);
    else trans.SetLocalPosition(p);
}
}  // namespace

void SetX(Transform& trans, float value) { SetAxis(trans, 0, value, true); }
void SetY(Transform& trans, float value) { SetAxis(trans, 1, value, true); }
void SetZ(Transform& trans, float value) { SetAxis(trans, 2, value, true); }
void SetLocalX(Transform& trans, float value) { SetAxis(trans, 0, value, false); }
void SetLocalY(Transform& trans, float value) { SetAxis(trans, 1, value, false); }
void SetLocalZ(Transform& trans, float value) { SetAxis(trans, 2, value, false); }

void LookAtXZ(Transform& trans, Vector3 target) {
    const Vector3 position = trans.Position();
    const float dx = target.x - position.x;
    const float dz = target.z - position.z;
    // Without this exit atan2(0, 0) would yield 0 and the transform would snap to yaw 0.
    if (dx == 0 && dz == 0) {
        return;
    }
    // Facing +z is yaw 0; a horizontal direction needs only a turn about the world's up axis.
    const float yaw = std::atan2(dx, dz) * 180.0f / std::numbers::pi_v<float>;
    // A target one unit along +x gives atan2(1, 0), so 90 degrees. The whole rotation is replaced,
    // so earlier pitch and roll are lost.
    trans.SetRotation(Quaternion::Euler(0, yaw, 0));
}

void IterateSceneObject(SceneObject& go, const std::function<void(SceneObject&)>& handle) {
    // Holds Ref handles, not raw pointers, because a callback may destroy objects still waiting
    // here; Get then gives null.
    std::deque<engine::Ref<SceneObject>> queue{engine::Ref<SceneObject>(go)};
    while (!queue.empty()) {
        SceneObject* current = queue.front().Get();
        queue.pop_front();
        if (current == nullptr) {
            continue;
        }
        // The children are queued before the callback runs, so a child that it adds to the current
        // object is not queued here, and the current object is not touched after its callback.
        for (const auto& child : current->Children()) {
            queue.emplace_back(child.get());
        }
        if (handle) {
            handle(*current);
        }
    }
}

void SetAllLayer(SceneObject& go, int layer) {
    IterateSceneObject(go, [layer](SceneObject& o) { o.SetLayer(layer); });
}

std::vector<Transform*> GetChildTrsList(Transform& trsRoot) {
    std::vector<Transform*> children;
    for (int i = 0; i < trsRoot.ChildCount(); ++i) {
        children.push_back(trsRoot.GetChild(i));
    }
    return children;
}

// Each level tries its own lookup before going down, so a path that resolves from the starting
// transform wins over any deeper one. A transform without children ends the recursion with null.
Transform* FindFunc(Transform& transform, std::string_view name, bool fullMatch, bool ignoreCase) {
    if (SceneObject* found = transform.Owner().Find(name)) {
        return &found->GetTransform();
    }
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (Transform* found = FindFunc(*transform.GetChild(i), name, fullMatch, ignoreCase)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<std::string> GetSerializeFieldProperty(const engine::TypeInfo& type) {
    std::vector<std::string> names;
    // The names are copied into the result, so it does not depend on the table afterwards.
    for (const auto& field : type.Table().Fields()) {
        names.push_back(field.name);
    }
    return names;
}

}  // namespace fw::CustomExtensions
