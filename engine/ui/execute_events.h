#pragma once
// Event delivery to handler interfaces on scene objects. Handlers may destroy objects or change
// the hierarchy while an event runs; delivery walks a snapshot and skips what is gone.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/component_cast.h"

namespace engine::ExecuteEvents {

// Whether the object has an active, enabled component implementing H.
template <class H>
bool CanHandle(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    for (const auto& c : object.Components()) {
        if (c->IsDestroyRequested() || !ComponentCast<H>(c.get())) continue;
        if (auto* b = ComponentCast<Behaviour>(c.get()); b && !b->IsActiveAndEnabled()) continue;
        return true;
    }
    return false;
}

// The first object from `start` upward that can handle H, or nullptr.
template <class H>
SceneObject* GetEventHandler(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->Parent()) {
        if (CanHandle<H>(*o)) return o;
    }
    return nullptr;
}

// Calls fn(handler) for each handling component of `target`; true when any was called.
template <class H, class F>
bool Execute(SceneObject* target, F&& fn) {
    if (!target || !target->ActiveInHierarchy()) return false;
    std::vector<Ref<Component>> components;
    for (const auto& c : target->Components()) {
        if (ComponentCast<H>(c.get())) components.emplace_back(c.get());
    }
    bool any = false;
    for (const auto& r : components) {
        Component* c = r.Get();
        if (!c || c->IsDestroyRequested()) continue;
        if (auto* b = ComponentCast<Behaviour>(c); b && !b->IsActiveAndEnabled()) continue;
        fn(*ComponentCast<H>(c));
        any = true;
    }
    return any;
}

// Executes on the first handler from `start` upward; returns the object that handled it.
template <class H, class F>
SceneObject* ExecuteHierarchy(SceneObject* start, F&& fn) {
    SceneObject* target = GetEventHandler<H>(start);
    if (!target) return nullptr;
    Ref<SceneObject> keep(target);
    Execute<H>(target, fn);
    return keep.Get();
}

}  // namespace engine::ExecuteEvents
