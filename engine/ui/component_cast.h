#pragma once
// ComponentCast<I>(component): dynamic_cast with a per-type memo. The UI asks every component of
// many objects, every frame it rebuilds, whether it implements an interface; most answers are
// "no", and a failing dynamic_cast walks the whole class tree. The answer depends only on the
// component's dynamic type, so it is remembered per type, with the subobject's offset.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

template <class I>
I* ComponentCast(Component* c) {
    if (!c) return nullptr;
    // Per dynamic type: the byte offset of the I subobject, or kNo. For one complete type the
    // offset of a base subobject never changes, so a remembered offset is exact.
    constexpr std::ptrdiff_t kNo = PTRDIFF_MIN;
    static std::vector<std::pair<const std::type_info*, std::ptrdiff_t>> memo;
    const std::type_info* type = &typeid(*c);
    for (const auto& [t, offset] : memo) {
        if (t == type) return offset == kNo ? nullptr : reinterpret_cast<I*>(reinterpret_cast<char*>(c) + offset);
    }
    I* result = dynamic_cast<I*>(c);
    memo.emplace_back(type, result ? reinterpret_cast<char*>(result) - reinterpret_cast<char*>(c) : kNo);
    return result;
}

template <class I>
const I* ComponentCast(const Component* c) {
    return ComponentCast<I>(const_cast<Component*>(c));
}

// The first component of `o` of type T not being destroyed (GetComponent through the memo).
template <class T>
T* FindComponent(const SceneObject& o) {
    for (const auto& c : o.Components()) {
        if (c->IsDestroyRequested()) continue;
        if (T* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

}  // namespace engine
