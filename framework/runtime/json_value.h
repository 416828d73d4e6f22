#pragma once
// The JSON value type of the runtime services: an nlohmann tree that keeps member order as written
// (on read and on write) and converts plain values (get<T>(), assignment) by the rules hand-written
// content needs:
// - bool: true or false, an integer (non-zero is true), or the text "true" / "false" in any case;
// - integers: an integral number in the type's range, a float without fraction, or an integer text
//   in the invariant culture (framework/util/number_parse.h);
// - float and double: a number or a number text ("NaN", "Infinity" too); written as the shortest
//   text that reads back as the same value (0.1f is written 0.1), non-finite values as the texts
//   "NaN", "Infinity", "-Infinity";
// - std::string: a text, null (empty), a number (its JSON text), a bool ("True", "False");
// - enums: as integers of their underlying type (by name too through a field table, when they have
//   an enum table: json_mapping.h).
// A value that does not convert raises JsonMappingError.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace fw {

// A JSON value that does not fit the C++ type it is read into, or a value that cannot be written.
class JsonMappingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Conversions of plain values; everything else converts as nlohmann's own do.
template <class T, class = void>
struct JsonSerializer : nlohmann::adl_serializer<T> {};

using JsonValue = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, double, std::allocator, JsonSerializer>;

// The member that names an object's run-time type.
inline constexpr std::string_view kJsonTypeMember = "$type";

namespace json_detail {

[[noreturn]] void Mismatch(const JsonValue& value, std::string_view wanted);
bool ReadBool(const JsonValue& value);
double ReadDouble(const JsonValue& value);
void WriteDouble(double value, JsonValue& out);
void WriteFloat(float value, JsonValue& out);
std::string ReadString(const JsonValue& value);
// An integer text in the invariant culture; nullopt otherwise.
std::optional<std::int64_t> ParseIntegerText(std::string_view text);

template <class I>
I ReadInteger(const JsonValue& value) {
    auto check = [&](auto number) -> I {
        using N = decltype(number);
        if constexpr (std::is_signed_v<N>) {
            if (number < 0) {
                if constexpr (std::is_unsigned_v<I>) {
                    Mismatch(value, "integer in range");
                } else {
                    if (number < static_cast<long long>(std::numeric_limits<I>::min())) Mismatch(value, "integer in range");
                    return static_cast<I>(number);
                }
            }
        }
        if (static_cast<unsigned long long>(number) > static_cast<unsigned long long>(std::numeric_limits<I>::max())) {
            Mismatch(value, "integer in range");
        }
        return static_cast<I>(number);
    };
    // The stored numbers are read in place: get<>() would come back to these conversions.
    if (auto u = value.template get_ptr<const std::uint64_t*>()) return check(static_cast<unsigned long long>(*u));
    if (auto i = value.template get_ptr<const std::int64_t*>()) return check(static_cast<long long>(*i));
    if (auto d = value.template get_ptr<const double*>()) {
        if (std::trunc(*d) != *d || std::abs(*d) > 9.2e18) Mismatch(value, "integer");
        return check(static_cast<long long>(*d));
    }
    if (value.is_string()) {
        auto number = ParseIntegerText(value.template get_ref<const std::string&>());
        if (!number) Mismatch(value, "integer");
        return check(static_cast<long long>(*number));
    }
    Mismatch(value, "integer");
}

}  // namespace json_detail

template <>
struct JsonSerializer<bool> {
    template <class J>
    static void from_json(const J& j, bool& v) { v = json_detail::ReadBool(j); }
    template <class J>
    static void to_json(J& j, bool v) { nlohmann::adl_serializer<bool>::to_json(j, v); }
};

template <class I>
struct JsonSerializer<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    template <class J>
    static void from_json(const J& j, I& v) { v = json_detail::ReadInteger<I>(j); }
    template <class J>
    static void to_json(J& j, I v) { nlohmann::adl_serializer<I>::to_json(j, v); }
};

template <class F>
struct JsonSerializer<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    template <class J>
    static void from_json(const J& j, F& v) { v = static_cast<F>(json_detail::ReadDouble(j)); }
    template <class J>
    static void to_json(J& j, F v) {
        if constexpr (std::is_same_v<F, float>) {
            json_detail::WriteFloat(v, j);
        } else {
            json_detail::WriteDouble(static_cast<double>(v), j);
        }
    }
};

template <>
struct JsonSerializer<std::string> {
    template <class J>
    static void from_json(const J& j, std::string& v) { v = json_detail::ReadString(j); }
    template <class J, class S>
    static void to_json(J& j, S&& v) { nlohmann::adl_serializer<std::string>::to_json(j, std::forward<S>(v)); }
};

template <class E>
struct JsonSerializer<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Underlying = std::underlying_type_t<E>;
    template <class J>
    static void from_json(const J& j, E& v) { v = static_cast<E>(json_detail::ReadInteger<Underlying>(j)); }
    template <class J>
    static void to_json(J& j, E v) { nlohmann::adl_serializer<Underlying>::to_json(j, static_cast<Underlying>(v)); }
};

}  // namespace fw
