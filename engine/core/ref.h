#pragma once
// Ref<T>: a handle to a scene object or component that reads as null once its target is freed.
// A Ref never keeps its target alive; it may outlive it. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null handle
    Ref(T* target) : m_Target(target) {  // NOLINT: handles are taken implicitly from pointers
        if (target) m_Life = static_cast<const Object*>(target)->Life();
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_Target(other.m_Target), m_Life(other.m_Life) {}  // NOLINT

    // The target, or nullptr once it has been freed.
    T* Get() const { return (m_Life && m_Life->alive) ? m_Target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // True when the handle once pointed somewhere (alive or not).
    bool WasSet() const { return m_Target != nullptr; }
    void Reset() {
        m_Target = nullptr;
        m_Life.reset();
    }

    // Handles compare by target identity, as the original's object references did, except that a
    // freed target equals null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    // The pointer the handle was made from, alive or not; for identity only, never dereference.
    const T* Raw() const { return m_Target; }

private:
    template <class U>
    friend class Ref;
    T* m_Target = nullptr;
    std::shared_ptr<LifeToken> m_Life;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<const T*>()(r.Raw()); }
};
