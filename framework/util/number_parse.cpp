#include "framework/util/number_parse.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace fw {
namespace {

constexpr std::string_view kCurrency = "\xC2\xA4";  // "¤", U+00A4
// Exponents beyond this give zero or an overflow whatever the digits; clamping keeps the sum small.
constexpr int kExponentCap = 100000;

// ±0.d1d2d3... × 10^scale; `digits` has no leading or trailing zeros (empty for zero).
struct ParsedNumber {
    // For example, "12.5" is stored as 125 with scale 2, and "0.05" as 5 with scale -1.
    std::string digits;
    int scale = 0;
    bool negative = false;
};

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<ParsedNumber> ParseNumber(std::string_view s) {
    ParsedNumber number;
    std::size_t p = 0;
    // Set by a leading sign, a trailing sign or "(", so a text can have just one of them.
    bool sign = false;
    // True while an opening parenthesis waits for its match.
    bool parens = false;
    bool currency = false;
    // Leading part: white space (not after a sign), one sign or "(", one currency sign.
    while (p < s.size()) {
        if (IsWhite(s[p]) && !sign) {
            ++p;
        } else if (!sign && (s[p] == '+' || s[p] == '-')) {
            sign = true;
            number.negative = s[p] == '-';
            ++p;
        } else if (!sign && s[p] == '(') {
            sign = parens = true;
            number.negative = true;
            ++p;
        } else if (!currency && s.substr(p).starts_with(kCurrency)) {
            currency = true;
            p += kCurrency.size();
        } else {
            break;
        }
    }
    // Digits, thousands separators and the decimal point.
    bool anyDigit = false;
    bool decimal = false;
    bool nonZero = false;
    int trailingZeros = 0;  // zeros after the last non-zero digit, not yet in `digits`
    while (p < s.size()) {
        const char c = s[p];
        if (IsDigit(c)) {
            anyDigit = true;
            if (c != '0' || nonZero) {
                if (c == '0') {
                    ++trailingZeros;
                } else {
                    // Zeros are held back until a non-zero digit follows: "1002" appends both with
                    // the 2, while "1200" stores 12 and keeps its zeros only in the scale of 4.
                    number.digits.append(static_cast<std::size_t>(trailingZeros), '0');
                    trailingZeros = 0;
                    number.digits.push_back(c);
                }
                nonZero = true;
                if (!decimal) ++number.scale;
            } else if (decimal) {
                --number.scale;  // a leading zero after the point
            }
            ++p;
        } else if (c == '.' && !decimal) {
            decimal = true;
            ++p;
        } else if (c == ',' && anyDigit && !decimal) {
            // Group lengths are not checked, so "1,2,3" reads as 123.
            ++p;
        } else {
            break;
        }
    }
    if (!anyDigit) return std::nullopt;
    // "0.00" arrives here with scale -2. Without the reset ToInteger would take it for a fraction
    // and refuse it.
    if (number.digits.empty()) number.scale = 0;
    // Exponent: taken only when digits follow it.
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        // A separate position looks ahead, and p moves only once an exponent digit is found. In
        // "1e" the letter is left for the trailing loop, which refuses it.
        std::size_t q = p + 1;
        bool negativeExp = false;
        if (q < s.size() && (s[q] == '+' || s[q] == '-')) {
            negativeExp = s[q] == '-';
            ++q;
        }
        if (q < s.size() && IsDigit(s[q])) {
            int exponent = 0;
            for (; q < s.size() && IsDigit(s[q]); ++q) {
                // Growth stops at the cap, which keeps the int from overflowing, but the remaining
                // digits are still consumed.
                if (exponent < kExponentCap) exponent = exponent * 10 + (s[q] - '0');
            }
            // Zero ignores its exponent; otherwise "0e-5" would get a negative scale and fail as
            // an integer.
            if (!number.digits.empty()) number.scale += negativeExp ? -exponent : exponent;
            p = q;
        }
    }
    // Trailing part: white space, a sign when none came before, ")" closing "(", a currency sign.
    while (p < s.size()) {
        if (IsWhite(s[p])) {
            ++p;
        } else if (!sign && (s[p] == '+' || s[p] == '-')) {
            sign = true;
            number.negative = s[p] == '-';
            ++p;
        } else if (parens && s[p] == ')') {
            // Clearing the flag means a second ")" is refused.
            parens = false;
            ++p;
        } else if (!currency && s.substr(p).starts_with(kCurrency)) {
            currency = true;
            p += kCurrency.size();
        } else {
            return std::nullopt;
        }
    }
    if (parens) return std::nullopt;
    return number;
}

// The scale must cover every stored digit: "1.5e1" is 15 with scale 2 and gives 15, while "1.5"
// has scale 1 for two digits and gives nothing.
std::optional<std::int64_t> ToInteger(const ParsedNumber& number, std::int64_t min, std::int64_t max) {
    const auto count = static_cast<int>(number.digits.size());
    if (number.scale < count || number.scale > 19) {
        return std::nullopt;  // a non-zero fraction, or more digits than any int64
    }
    // Nineteen digits can exceed the int64 range, so the sum is built in 128 bits and compared
    // with the limit afterwards.
    unsigned __int128 magnitude = 0;
    for (int i = 0; i < number.scale; ++i) {
        magnitude = magnitude * 10 + (i < count ? number.digits[static_cast<std::size_t>(i)] - '0' : 0);
    }
    // Negating the int64 minimum gives 2^63, which int64 cannot hold; the wider type lets that
    // minimum parse.
    const auto limit = static_cast<unsigned __int128>(number.negative ? -static_cast<__int128>(min) : max);
    if (magnitude > limit) return std::nullopt;
    const auto value = static_cast<__int128>(magnitude);
    return static_cast<std::int64_t>(number.negative ? -value : value);
}

// The match is exact in case and spelling once white space is trimmed, so "+Infinity" gives
// nothing.
std::optional<double> Special(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhite(text[begin])) ++begin;
    while (end > begin && IsWhite(text[end - 1])) --end;
    const std::string_view core = text.substr(begin, end - begin);
    if (core == "Infinity") return std::numeric_limits<double>::infinity();
    if (core == "-Infinity") return -std::numeric_limits<double>::infinity();
    if (core == "NaN") return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

// The value of the text and whether it is finite (an overflow is not).
std::optional<double> ToDouble(std::string_view text) {
    const std::optional<ParsedNumber> number = ParseNumber(text);
    if (!number) return Special(text);
    // A negative zero keeps its sign: "-0" and "(0)" both give -0.0.
    if (number->digits.empty()) return number->negative ? -0.0 : 0.0;
    // "12.5" is passed on as "0.125e2".
    const std::string decimal = (number->negative ? "-0." : "0.") + number->digits + "e" +
                                std::to_string(number->scale);
    const double value = std::strtod(decimal.c_str(), nullptr);
    if (std::isinf(value)) return std::nullopt;
    return value;  // an underflow gives zero, as the original did
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    const std::optional<ParsedNumber> number = ParseNumber(text);
    if (!number) return std::nullopt;
    // The int32 limits are applied to the 64-bit value, so the cast below cannot lose anything.
    const auto value = ToInteger(*number, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    const std::optional<ParsedNumber> number = ParseNumber(text);
    if (!number) return std::nullopt;
    return ToInteger(*number, std::numeric_limits<std::int64_t>::min(),
                     std::numeric_limits<std::int64_t>::max());
}

std::optional<double> ParseDouble(std::string_view text) { return ToDouble(text); }

std::optional<float> ParseFloat(std::string_view text) {
    const std::optional<double> value = ToDouble(text);
    if (!value) return std::nullopt;
    const auto narrow = static_cast<float>(*value);
    // A finite double too large for a float narrows to infinity and is refused; the text
    // "Infinity" is already infinite as a double and passes.
    if (std::isinf(narrow) && !std::isinf(*value)) return std::nullopt;
    return narrow;
}

}  // namespace fw
