#pragma once
// Result<T>: a value, or the text of the error that prevented it. The error text is meant for the
// log and names what failed (file, entry, key); callers decide whether to log it.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// Tag that carries an error text into a Result of any type.
struct Failure {
    std::string text;
};

inline Failure Fail(std::string text) { return Failure{std::move(text)}; }

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_State(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : m_State(std::in_place_index<1>, std::move(failure.text)) {}

    bool Ok() const { return m_State.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // Only valid when Ok().
    T& Value() & {
        assert(Ok());
        return std::get<0>(m_State);
    }
    const T& Value() const& {
        assert(Ok());
        return std::get<0>(m_State);
    }
    T&& Value() && {
        assert(Ok());
        return std::get<0>(std::move(m_State));
    }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    // Empty when Ok().
    const std::string& Error() const {
        static const std::string none;
        return Ok() ? none : std::get<1>(m_State);
    }

private:
    std::variant<T, std::string> m_State;
};

}  // namespace engine
