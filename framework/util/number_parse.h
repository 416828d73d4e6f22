#pragma once
// Number parsing in the invariant culture with every number style allowed: leading and trailing
// white space, a leading or trailing sign ("+", "-"), parentheses for a negative value, ","
// thousands separators after the first digit of the integer part, one "." decimal point, an
// exponent ("e" or "E", optional sign), and the currency sign "¤" once before or after the digits.
// No hexadecimal. A text that does not parse, or whose value is outside the type, gives nothing.
// Integer types take a fraction only when it is zero ("1.0", "1.5e1"); float and double also take
// "Infinity", "-Infinity" and "NaN".

#include <cstdint>
#include <optional>
#include <string_view>

namespace fw {

std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace fw
