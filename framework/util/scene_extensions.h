#pragma once
// Extension operations on scene objects, transforms and components. Main thread only. Pointers
// returned point into the scene and stay valid until the object is destroyed.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace fw::CustomExtensions {

// Local position and Euler angles zero, local scale one × scaleRate (`local` has no effect).
void ResetTrans(engine::Transform& trans, float scaleRate = 1.0f, bool local = true);
// Local position zero, local scale one, local rotation identity.
void ResetTrs(engine::SceneObject& go);
void ResetLocalAngle(engine::SceneObject& go);
void ResetLocalPos(engine::SceneObject& go);
void SetLocalPos(engine::SceneObject& obj, engine::Vector3 pos);
void SetPos(engine::SceneObject& obj, engine::Vector3 pos);
void SetAngle(engine::SceneObject& obj, engine::Vector3 angle);
// One component of the world position.
void SetX(engine::Transform& trans, float value);
void SetY(engine::Transform& trans, float value);
void SetZ(engine::Transform& trans, float value);
// One component of the local position.
void SetLocalX(engine::Transform& trans, float value);
void SetLocalY(engine::Transform& trans, float value);
void SetLocalZ(engine::Transform& trans, float value);
// Turns the transform toward (target.x, own y, target.z), keeping world up; nothing when the
// target stands straight above or below.
void LookAtXZ(engine::Transform& trans, engine::Vector3 target);

// Breadth-first over the object and its descendants, parents before children, level by level:
// each step takes the next object, queues its direct children, then calls `handle` with it. An
// object destroyed by an earlier call is skipped.
void IterateSceneObject(engine::SceneObject& go, const std::function<void(engine::SceneObject&)>& handle);
// The layer of the object and every descendant.
void SetAllLayer(engine::SceneObject& go, int layer);
// The direct children, in order.
std::vector<engine::Transform*> GetChildTrsList(engine::Transform& trsRoot);
// The transform's own lookup of the '/'-separated path, else the same search below each direct
// child in order, depth first; null when none. `fullMatch` and `ignoreCase` have no effect.
engine::Transform* FindFunc(engine::Transform& transform, std::string_view name, bool fullMatch = false,
                            bool ignoreCase = false);

// The component T of FindFunc's result, or null.
template <class T>
T* FindWithSubString(engine::Transform& transform, std::string_view name, bool fullMatch = false,
                     bool ignoreCase = false) {
    engine::Transform* found = FindFunc(transform, name, fullMatch, ignoreCase);
    return found ? found->Owner().GetComponent<T>() : nullptr;
}

// The existing component T, or a newly added one.
template <class T>
T& AddMissingComponent(engine::SceneObject& go) {
    if (T* existing = go.GetComponent<T>()) {
        return *existing;
    }
    return go.AddComponent<T>();
}

// A new component of the registered type of that name, when it is a T; null for an empty name,
// an unknown name ("Not Find Handler Class:" + name on the error log), a type that is not a T,
// or a constructor that throws (its message on the error log). Never feed it outside input.
template <class T>
std::unique_ptr<T> CreateHandler(std::string_view className) {
    if (className.empty()) {
        return nullptr;
    }
    const engine::TypeInfo* type = engine::TypeRegistry::Find(className);
    if (type == nullptr || !type->CanCreate()) {
        engine::log::Error("Not Find Handler Class:{}", className);
        return nullptr;
    }
    try {
        std::unique_ptr<engine::Component> made = type->Create();
        if (auto* handler = dynamic_cast<T*>(made.get())) {
            made.release();
            return std::unique_ptr<T>(handler);
        }
    } catch (const std::exception& error) {
        engine::log::Error("{}", error.what());
    }
    return nullptr;
}

// The names of the type's own serialised fields (not those of its base types), in table order.
std::vector<std::string> GetSerializeFieldProperty(const engine::TypeInfo& type);

}  // namespace fw::CustomExtensions
