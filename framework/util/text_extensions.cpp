/*
 * Text, number, colour and date helpers that share a few private parsers. The character operations
 * convert UTF-8 to UTF-16, work on units and convert back, so ill-formed input may come out
 * altered. Digit shortening and colour parsing work on the bytes directly, and word capitalising
 * hands valid UTF-8 to PCRE2. Apart from the compiled word pattern, which is built on first use,
 * no state outlives a call.
 */
#include "framework/util/text_extensions.h"

// Must come before the include: it makes the generic `pcre2_` names stand for the 8-bit functions,
// which fit UTF-8 text.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/log.h"
#include "framework/util/composite_format.h"
#include "framework/util/number_parse.h"
#include "framework/util/number_text.h"
#include "framework/util/text_case.h"
#include "framework/util/utf16.h"

namespace fw::CustomExtensions {

namespace {

// One entry per three digits beyond the first six, so adding an entry extends the longest accepted
// number by three digits.
constexpr std::array<std::string_view, 8> kSymbol = {"K", "M", "B", "T", "aa", "ab", "ac", "ad"};

// "," before the last three characters (the text has more than three).
std::string WithThousandsComma(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 1);
    out.append(text.substr(0, text.size() - 3));
    out += ',';
    out.append(text.substr(text.size() - 3));
    return out;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// UTF-8 is decoded forwards only, so the tail is not scanned backwards. Instead `end` is set just
// past each character that is not white space, and its last value marks the cut. Text of white
// space alone leaves `begin` at the end and gives an empty view.
std::string_view TrimWhiteSpace(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!IsWhiteSpace(DecodeUtf8(text, next))) break;
        begin = next;
    }
    std::size_t end = begin;
    for (std::size_t pos = begin; pos < text.size();) {
        if (!IsWhiteSpace(DecodeUtf8(text, pos))) end = pos;
    }
    return text.substr(begin, end - begin);
}

// The compiled "\b\w" with UTF and Unicode character properties; built once.
struct WordStartPattern {
    WordStartPattern() {
        int error = 0;
        PCRE2_SIZE offset = 0;
        code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(R"(\b\w)"), PCRE2_ZERO_TERMINATED,
                                 PCRE2_UTF | PCRE2_UCP, &error, &offset, nullptr));
        if (!code) {
            throw std::logic_error("word-start pattern does not compile");
        }
    }
    struct CodeFree {
        void operator()(pcre2_code* c) const { pcre2_code_free(c); }
    };
    std::unique_ptr<pcre2_code, CodeFree> code;
};

struct MatchDataFree {
    void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads two digits as a channel: "FF" gives 1.0 and "80" gives 128 / 255, about 0.502. The length
// is checked first, so a short text is reported as out of range even if its digits are bad too.
float HexByte(std::string_view text, std::size_t at) {
    if (text.size() < at + 2) {
        throw std::out_of_range("colour text too short");
    }
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    if (high < 0 || low < 0) {
        throw std::invalid_argument("colour text is not hexadecimal");
    }
    return static_cast<float>(high * 16 + low) / 255.0f;
}

}  // namespace

// Zero is also the result for unreadable text, so a caller cannot tell "0" from a failure.
double StrToDouble(std::string_view str) { return ParseDouble(TrimWhiteSpace(str)).value_or(0.0); }

// Fifteen digits hide binary rounding noise, so 0.1 + 0.2 becomes "0.3"; the text may therefore
// not read back as the same double.
std::string DoubleToStr(double value) { return ToText(value, "G15"); }

std::string NumToString(std::string_view num) {
    const std::size_t length = num.size();
    if (length < 4) {
        return std::string(num);
    }
    if (length < 7) {
        return WithThousandsComma(num);
    }
    const std::size_t symbol = (length - 6) / 3;
    if (symbol >= kSymbol.size()) {
        throw std::out_of_range("NumToString: more digits than the suffix table covers");
    }
    // The head keeps three to five digits, and one suffix step covers each group of three lengths.
    // "1234567" has length 7: symbol 0, head "1234", and the next digit 5 rounds it to "1,235K".
    // "123456789" has length 9: symbol 1, head "123", and the 4 leaves "123M".
    const std::size_t headLength = (length - 6) % 3 + 3;
    std::string head(num.substr(0, headLength));
    const char decider = num[headLength];
    if (decider >= '5' && decider <= '9') {
        // The head is checked for digits only when it must be rounded. With at most five digits,
        // the sum cannot overflow.
        long long value = 0;
        for (char c : head) {
            if (c < '0' || c > '9') {
                throw std::invalid_argument("NumToString: not a text of decimal digits");
            }
            value = value * 10 + (c - '0');
        }
        head = std::to_string(value + 1);
    }
    // Tested after rounding, because a carry can lengthen the head: "999500000" turns 999 into
    // 1000 and prints "1,000M".
    if (head.size() > 3) {
        head = WithThousandsComma(head);
    }
    return head + std::string(kSymbol[symbol]);
}

std::string TrimHeadChar(std::string_view str, std::string_view item) {
    const std::u16string units = ToUtf16(str);
    const std::u16string target = ToUtf16(item);
    std::size_t start = 0;
    // Only an `item` of exactly one UTF-16 unit can match a single leading unit; an empty or
    // longer one strips nothing.
    if (target.size() == 1) {
        while (start < units.size() && units[start] == target[0]) {
            ++start;
        }
    }
    return ToUtf8(std::u16string_view(units).substr(start));
}

std::string FirstToUpper(std::string_view str) {
    std::u16string units = ToUtf16(str);
    if (!units.empty()) {
        units[0] = ToUpperUnit(units[0]);
    }
    return ToUtf8(units);
}

std::string OnlyFirstToUpper(std::string_view str) {
    std::u16string units = ToUtf16(str);
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = i == 0 ? ToUpperUnit(units[i]) : ToLowerUnit(units[i]);
    }
    return ToUtf8(units);
}

std::string AllWordFirstToUpper(std::string_view str) {
    std::u16string units = ToUtf16(str);
    if (units.empty()) {
        return {};
    }
    units[0] = ToUpperUnit(units[0]);
    for (std::size_t i = 1; i < units.size(); ++i) {
        if (units[i] == u' ' && i + 1 < units.size() && units[i + 1] != u' ') {
            // Steps onto the letter after the space, so that the next pass does not lower-case it
            // again. In a run of spaces only the last one triggers this, so "a  b" becomes "A  B".
            // Tabs and line breaks do not start a word.
            ++i;
            units[i] = ToUpperUnit(units[i]);
        } else {
            units[i] = ToLowerUnit(units[i]);
        }
    }
    return ToUtf8(units);
}

std::string CapitalFirstAny(std::string_view str) {
    if (str.empty()) {
        return {};
    }
    // Compiled on the first non-empty call and reused. If the constructor throws, the static stays
    // uninitialised and the next call tries again.
    static const WordStartPattern pattern;
    // Round trip through UTF-16: ill-formed input becomes U+FFFD, so the matcher sees valid UTF-8.
    const std::string text = ToUtf8(ToUtf16(str));
    const std::unique_ptr<pcre2_match_data, MatchDataFree> match(
        pcre2_match_data_create_from_pattern(pattern.code.get(), nullptr));
    std::string out;
    out.reserve(text.size());
    PCRE2_SIZE copied = 0;
    PCRE2_SIZE offset = 0;
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    while (offset < text.size() &&
           pcre2_match(pattern.code.get(), subject, text.size(), offset, 0, match.get(), nullptr) > 0) {
        const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(match.get());
        out.append(text, copied, vector[0] - copied);
        // The capital may differ in byte length, so the result is assembled separately. In "hello
        // world-wide" the matches start at bytes 0, 6 and 12, and the text between them is copied
        // as it is.
        out += ToUpperText(std::string_view(text).substr(vector[0], vector[1] - vector[0]));
        copied = vector[1];
        offset = vector[1];
    }
    // Copies what follows the last match, or the whole text when nothing matched.
    out.append(text, copied);
    return out;
}

bool HasDuplicateLetters(std::string_view str) {
    std::unordered_set<char16_t> seen;
    for (char16_t unit : ToUtf16(str)) {
        // `insert` reports false in `second` when the unit is already present, so the scan stops
        // at the first repeat.
        if (!seen.insert(unit).second) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> ToSplitList(std::string_view str) {
    std::vector<std::string> out;
    for (char16_t unit : ToUtf16(str)) {
        out.push_back(ToUtf8(std::u16string_view(&unit, 1)));
    }
    return out;
}

void Reverse(std::string& sb) {
    std::u16string units = ToUtf16(sb);
    std::u16string reversed;
    reversed.reserve(units.size());
    for (std::size_t i = units.size(); i > 0; --i) {
        const char16_t unit = units[i - 1];
        // Walking backwards meets the low half first, so the pair is written high then low and the
        // extra decrement skips the half already used. The `i >= 2` test keeps the look-back
        // inside the text.
        if (IsLowSurrogate(unit) && i >= 2 && IsHighSurrogate(units[i - 2])) {
            reversed.push_back(units[i - 2]);
            reversed.push_back(unit);
            --i;
        } else {
            reversed.push_back(unit);
        }
    }
    sb = ToUtf8(reversed);
}

float Remap(float value, float oldMin, float oldMax, float outMin, float outMax) {
    // Linear and not clamped: mapping 0-10 to 0-100 sends 5 to 50 and 15 to 150. `oldMin` and
    // `oldMax` must differ, or the division is by zero.
    return (value - oldMin) * (outMax - outMin) / (oldMax - oldMin) + outMin;
}

engine::Color HexToColor(std::string_view hex, bool alpha) {
    // Everything up to and including the first '#' is dropped, not just a leading one. Digits
    // beyond those read below are ignored.
    if (const std::size_t hash = hex.find('#'); hash != std::string_view::npos) {
        hex.remove_prefix(hash + 1);
    }
    engine::Color colour{HexByte(hex, 0), HexByte(hex, 2), HexByte(hex, 4), 1.0f};
    if (alpha) {
        colour.a = HexByte(hex, 6);
    }
    return colour;
}

void ProcessFuncRunTime(std::string_view tag, const std::function<void()>& run) {
    // The steady clock never runs backwards, so a change of system time cannot distort the result.
    // If `run` throws, nothing is logged; an empty function is still logged, with a time near
    // zero.
    const auto start = std::chrono::steady_clock::now();
    if (run) {
        run();
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    engine::log::Info("{}", Format("{0} 运行用时 : {1} ", tag, elapsed.count()));
}

int GetWeekOfYear(const CalendarDate& date) { return WeekOfYear(date, DayOfWeek::Monday); }

int GetDayOfWeek(const CalendarDate& date, DayOfWeek firstDayOfWeek) {
    // Adding 7 keeps the left side of `%` from going negative, since C++ would keep the sign. With
    // Sunday as 0 and Monday as 1, a Sunday in a Monday-based week gives (0 - 1 + 7) % 7 = 6, the
    // last place.
    return (static_cast<int>(fw::GetDayOfWeek(date)) - static_cast<int>(firstDayOfWeek) + 7) % 7;
}

}  // namespace fw::CustomExtensions
