/*
 * Turns a boxed report value into text, choosing the format by the type held in the variant.
 */
#include "sdk/events/event_args.h"

#include <charconv>
#include <cmath>

namespace sdk {
namespace {

// A template, so a float is not widened first: 0.1f gives "0.1", where the same value as a double
// would give "0.10000000149011612".
template <class F>
std::string FloatText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // The shortest form of a double needs at most 24 characters, so the buffer suffices. No
    // terminator is written; result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string EventValueText(const EventValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return {};
            else if constexpr (std::is_same_v<V, bool>) return v ? "True" : "False";
            else if constexpr (std::is_same_v<V, std::string>) return v;
            else if constexpr (std::is_floating_point_v<V>) return FloatText(v);
            else return std::to_string(v);
        },
        value);
}

}  // namespace sdk
