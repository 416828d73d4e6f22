#pragma once
// One argument of a composite format or a log message: a number, a bool, a character or a text.
// A FormatArg is a view for the length of one call: a text argument is not copied, so the
// caller's string must outlive the call (true for any argument passed straight to a function).
// Integers narrower than 32 bits are held as 32-bit values (their "X" text has eight digits).

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace fw {

class FormatArg {
public:
    // A character argument: one code point, written as UTF-8.
    struct Char {
        char32_t code;
    };
    using Value = std::variant<std::int32_t, std::int64_t, std::uint32_t, std::uint64_t, float,
                               double, bool, Char, std::string_view>;

    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                 !std::is_same_v<T, char32_t> && !std::is_same_v<T, char16_t>)
    FormatArg(T value) : m_Value(Widen(value)) {}
    FormatArg(float value) : m_Value(value) {}
    FormatArg(double value) : m_Value(value) {}
    FormatArg(bool value) : m_Value(value) {}
    FormatArg(char value) : m_Value(Char{static_cast<unsigned char>(value)}) {}
    FormatArg(char16_t value) : m_Value(Char{value}) {}
    FormatArg(char32_t value) : m_Value(Char{value}) {}
    FormatArg(const char* value) : m_Value(std::string_view(value ? value : "")) {}
    FormatArg(std::string_view value) : m_Value(value) {}
    FormatArg(const std::string& value) : m_Value(std::string_view(value)) {}

    const Value& value() const { return m_Value; }

private:
    template <class T>
    static Value Widen(T value) {
        if constexpr (std::is_signed_v<T>) {
            if constexpr (sizeof(T) <= 4) return static_cast<std::int32_t>(value);
            else return static_cast<std::int64_t>(value);
        } else {
            if constexpr (sizeof(T) <= 4) return static_cast<std::uint32_t>(value);
            else return static_cast<std::uint64_t>(value);
        }
    }

    Value m_Value;
};

}  // namespace fw
