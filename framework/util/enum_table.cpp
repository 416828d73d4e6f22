/*
 * Text helpers behind the number side of enumeration parsing and printing. The integer reader
 * trims through Trim, takes off one sign, then builds an unsigned magnitude and checks it against
 * the caller's range. Working unsigned lets one routine serve both signed and unsigned 64-bit
 * underlying types.
 */
#include "framework/util/enum_table.h"

namespace fw::enum_detail {
namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string NumberText(std::int64_t value) { return std::to_string(value); }
std::string NumberText(std::uint64_t value) { return std::to_string(value); }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::uint64_t max,
                                         bool& overflow) {
    overflow = false;
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            overflow = false;  // not a number at all, however long its digits
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, since unsigned arithmetic would wrap unnoticed. Scanning goes
        // on after an overflow because a later non-digit still makes the text no number.
        if (magnitude > (UINT64_MAX - digit) / 10) {
            overflow = true;
            magnitude = UINT64_MAX;
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    if (overflow) return std::nullopt;
    // Unsigned negation gives the size of min even for INT64_MIN; min 0 gives 0, so "-0" passes
    // and "-1" overflows.
    const std::uint64_t minMagnitude = 0 - static_cast<std::uint64_t>(min);
    if (negative ? magnitude > minMagnitude : magnitude > max) {
        overflow = true;
        return std::nullopt;
    }
    // Values above INT64_MAX return as the same bits, which a cast to the unsigned type restores.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

}  // namespace fw::enum_detail
