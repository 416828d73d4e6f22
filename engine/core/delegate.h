#pragma once
// Delegate<R(A...)>: a callable with identity, as the original's delegates: the same member
// function bound to the same object compares equal (so a listener can be refused twice or removed
// by a fresh binding); a free function equals itself; a lambda equals only its own copies.
// A delegate bound to an engine Object does nothing (and returns R{}) once that object is freed.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"

namespace engine {

namespace detail {
inline std::uint64_t NextDelegateId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace detail

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}  // NOLINT

    // Any callable; its identity is this delegate and its copies.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                 !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                                 std::is_invocable_r_v<R, F&, A...>>>
    Delegate(F&& f)  // NOLINT: implicit, so lambdas pass where delegates are expected
        : m_Fn(std::forward<F>(f)), m_Id(detail::NextDelegateId()), m_Kind(Kind::Callable) {}

    // A free function; equal to every delegate of the same function.
    static Delegate Function(R (*fn)(A...)) {
        Delegate d;
        d.m_Fn = fn;
        std::memcpy(d.m_Method, &fn, sizeof(fn));
        d.m_Kind = Kind::Bound;
        return d;
    }

    // A member function bound to an object; equal to every binding of the same pair. When T is an
    // engine Object the call is skipped once the object is freed.
    template <class T, class M>
    static Delegate Bind(T* obj, M method) {
        static_assert(sizeof(M) <= sizeof(m_Method), "member pointer too large");
        Delegate d;
        d.m_Target = obj;
        std::memcpy(d.m_Method, &method, sizeof(M));
        d.m_Kind = Kind::Bound;
        if constexpr (std::is_base_of_v<Object, T>) {
            d.m_Life = static_cast<const Object*>(obj)->Life();
        }
        d.m_Fn = [obj, method](A... args) -> R { return (obj->*method)(std::forward<A>(args)...); };
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(m_Fn); }
    bool IsTargetAlive() const { return !m_Life || m_Life->alive; }

    R operator()(A... args) const {
        if (!m_Fn || (m_Life && !m_Life->alive)) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return m_Fn(std::forward<A>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.m_Kind != b.m_Kind) return false;
        switch (a.m_Kind) {
            case Kind::Empty: return true;
            case Kind::Callable: return a.m_Id == b.m_Id;
            case Kind::Bound:
                return a.m_Target == b.m_Target && std::memcmp(a.m_Method, b.m_Method, sizeof(a.m_Method)) == 0;
        }
        return false;
    }

    // The bound object, or nullptr (for diagnostics).
    const void* Target() const { return m_Target; }

private:
    enum class Kind : std::uint8_t { Empty, Callable, Bound };
    std::function<R(A...)> m_Fn;
    std::shared_ptr<LifeToken> m_Life;
    const void* m_Target = nullptr;
    alignas(void*) unsigned char m_Method[2 * sizeof(void*)] = {};
    std::uint64_t m_Id = 0;
    Kind m_Kind = Kind::Empty;
};

// Shorthand for binding a member function: Bind(this, &Panel::OnClick).
template <class Sig, class T, class M>
Delegate<Sig> BindDelegate(T* obj, M method) {
    return Delegate<Sig>::Bind(obj, method);
}

}  // namespace engine
