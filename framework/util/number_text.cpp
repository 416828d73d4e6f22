/*
 * ToText chooses a formatter by the type held in the argument, and numbers are formatted in two
 * stages. Integer and Floating read the specifier, then either write the text at once or turn the
 * value into a Decimal. FromDigits rounds that digit list and passes it to a layout function.
 * Rounding must come first, because the layout functions print digits as they find them. Bools,
 * characters and strings ignore the format.
 */
#include "framework/util/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

#include "engine/core/utf16.h"

namespace fw {
namespace {

// A decimal value: ±0.d1d2d3... × 10^scale. `digits` has no leading or trailing zeros; an empty
// list is zero.
struct Decimal {
    // Digits 125 mean 125 with scale 3, 0.125 with scale 0 and 0.00125 with scale -2.
    std::string digits;
    int scale = 0;
    bool negative = false;
};

// Each leading zero removed lowers the scale by one, while trailing zeros leave it alone: "0050"
// with scale 4 becomes "5" with scale 2. A list of zeros resets the whole value, sign included, so
// -0.0 prints as 0.
void Normalise(Decimal& number) {
    const auto first = number.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        number = Decimal{};
        return;
    }
    number.digits.erase(0, first);
    number.scale -= static_cast<int>(first);
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
}

// `precision` significant digits, correctly rounded; 0 gives the shortest round-trip digits.
// Floats pass through here widened to double: a float's text is that of its exact value.
Decimal FromDouble(double value, int precision, bool shortestAsFloat = false) {
    char buf[64];
    // The sign is taken from the value further down, so the text holds digits of the magnitude
    // alone.
    const double magnitude = std::fabs(value);
    std::to_chars_result result{};
    // In scientific form to_chars counts the digits after the point, hence one less than the
    // significant digits wanted.
    if (precision > 0) {
        result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                               precision - 1);
    } else if (shortestAsFloat) {
        // The shortest digits depend on the type: 0.1f needs one digit as a float, but
        // 0.10000000149011612 once widened to double.
        result = std::to_chars(buf, buf + sizeof buf, static_cast<float>(magnitude),
                               std::chars_format::scientific);
    } else {
        result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    }
    const std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
    const auto e = text.find('e');
    Decimal number;
    for (char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') number.digits.push_back(c);
    }
    int exponent = 0;
    const std::string_view expText = text.substr(e + 1);
    // from_chars accepts a leading minus but not a plus, so the plus is skipped.
    std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0),
                    expText.data() + expText.size(), exponent);
    // Scientific text has one digit before the point and a Decimal has none: 1.25e+02 becomes 125
    // with scale 3.
    number.scale = exponent + 1;
    number.negative = std::signbit(value);
    Normalise(number);
    return number;
}

Decimal FromInteger(std::uint64_t magnitude, bool negative) {
    Decimal number;
    number.digits = std::to_string(magnitude);
    // The scale is set before Normalise drops trailing zeros, so 1200 ends as 12 with scale 4.
    number.scale = static_cast<int>(number.digits.size());
    number.negative = negative;
    Normalise(number);
    return number;
}

// Keeps the first `pos` digits, rounding half away from zero on the digit list; a value that
// rounds to zero loses its sign.
void RoundAt(Decimal& number, int pos) {
    std::string& digits = number.digits;
    // The first digit lies more than one place beyond the last kept one: 0.004 at one decimal has
    // scale -2 and pos -1, and becomes zero.
    if (pos < 0) {
        number = Decimal{};
        return;
    }
    if (static_cast<std::size_t>(pos) >= digits.size()) return;
    int keep = pos;
    // A carry passes over nines, which would turn into trailing zeros and are cut off instead.
    // 1996 kept to three digits becomes 2 with the scale still 4, which is 2000.
    if (digits[static_cast<std::size_t>(pos)] >= '5') {
        while (keep > 0 && digits[static_cast<std::size_t>(keep) - 1] == '9') --keep;
        if (keep > 0) {
            ++digits[static_cast<std::size_t>(keep) - 1];
        } else {
            // No digit is left to take the carry, so the value gains a place: 0.96 at one decimal
            // becomes 1 with scale 1.
            ++number.scale;
            digits = "1";
            keep = 1;
        }
    }
    digits.resize(static_cast<std::size_t>(keep));
    // Rounding down can leave trailing zeros or no digits at all, and the Decimal form allows
    // zeros at neither end.
    Normalise(number);
}

// Reading zero outside the list lets the layout functions pad without checking its length.
char DigitAt(const Decimal& number, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < number.digits.size()
               ? number.digits[static_cast<std::size_t>(index)]
               : '0';
}

void AppendExponent(std::string& out, int exponent, char expChar, int minDigits) {
    out.push_back(expChar);
    out.push_back(exponent < 0 ? '-' : '+');
    out += fmt::format("{:0{}}", std::abs(exponent), minDigits);
}

std::string Fixed(const Decimal& number, int decimals, bool grouped) {
    std::string out = number.negative ? "-" : "";
    int next = 0;
    if (number.scale > 0) {
        for (int i = 0; i < number.scale; ++i) {
            // A comma goes in when the integer digits still to come are a multiple of three: with
            // scale 7 that is before the second and fifth, as in 1,234,567.
            if (grouped && i > 0 && (number.scale - i) % 3 == 0) out.push_back(',');
            out.push_back(DigitAt(number, next++));
        }
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out.push_back('.');
        int position = number.scale;  // place of the next decimal relative to the digit list
        for (int i = 0; i < decimals; ++i, ++position) {
            // Places before the first stored digit print a zero without using one up: 0.05 has
            // scale -1, so its first decimal is filler and its second is the 5.
            out.push_back(position < 0 ? '0' : DigitAt(number, next++));
        }
    }
    return out;
}

std::string Scientific(const Decimal& number, int digitCount, char expChar) {
    std::string out = number.negative ? "-" : "";
    out.push_back(DigitAt(number, 0));
    if (digitCount > 1) {
        out.push_back('.');
        for (int i = 1; i < digitCount; ++i) out.push_back(DigitAt(number, i));
    }
    // One digit stands before the point, so the exponent is the scale less one: 1500 with three
    // digits is 1.50E+003. Zero has no digits and takes exponent 0.
    AppendExponent(out, number.digits.empty() ? 0 : number.scale - 1, expChar, 3);
    return out;
}

// Significant digits without trailing zeros; scientific when the decimal exponent is below -5
// or at least `maxDigits`.
std::string General(const Decimal& number, int maxDigits, char expChar) {
    std::string out = number.negative ? "-" : "";
    int digitPos = number.scale;
    // 0.0001 has scale -3 and stays plain, while 0.00001 has scale -4 and prints as 1E-05.
    const bool scientific = digitPos > maxDigits || digitPos < -3;
    if (scientific) digitPos = 1;
    int next = 0;
    if (digitPos > 0) {
        for (int i = 0; i < digitPos; ++i) out.push_back(DigitAt(number, next++));
    } else {
        out.push_back('0');
    }
    // The point is written only when something follows it, so whole numbers end without one.
    if (static_cast<std::size_t>(next) < number.digits.size() || digitPos < 0) {
        out.push_back('.');
        for (; digitPos < 0; ++digitPos) out.push_back('0');
        for (; static_cast<std::size_t>(next) < number.digits.size(); ++next) {
            out.push_back(number.digits[static_cast<std::size_t>(next)]);
        }
    }
    if (scientific) AppendExponent(out, number.scale - 1, expChar, 2);
    return out;
}

struct Specifier {
    char letter = 'G';  // upper case
    bool lower = false;
    int precision = -1;  // -1: the format's default
};

[[noreturn]] void BadSpecifier(std::string_view format) {
    throw FormatError(fmt::format("Format specifier was invalid: \"{}\"", format));
}

// An empty format means G with no precision. The three-character limit allows a letter and two
// digits, so the precision is at most 99.
Specifier ParseSpecifier(std::string_view format) {
    Specifier specifier;
    if (format.empty()) return specifier;
    const char letter = format.front();
    const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (!isLetter || format.size() > 3) BadSpecifier(format);
    specifier.lower = letter >= 'a';
    specifier.letter = static_cast<char>(specifier.lower ? letter - 'a' + 'A' : letter);
    if (format.size() > 1) {
        specifier.precision = 0;
        for (char c : format.substr(1)) {
            if (c < '0' || c > '9') BadSpecifier(format);
            specifier.precision = specifier.precision * 10 + (c - '0');
        }
    }
    return specifier;
}

std::string Percent(Decimal number, int decimals) {
    // Multiplying by 100 is a shift of the scale: 0.1234 gives 12.34 %. Zero is left alone because
    // a scale of 2 would print it as 00.
    if (!number.digits.empty()) number.scale += 2;
    RoundAt(number, number.scale + decimals);
    return Fixed(number, decimals, true) + " %";
}

// Formats shared by integers and floating values once they are decimal digits. `digits` is the
// significant-digit count of the type's default text.
std::string FromDigits(Decimal number, const Specifier& specifier, int digits, std::string_view format) {
    const char expChar = specifier.lower ? 'e' : 'E';
    switch (specifier.letter) {
        case 'F':
        case 'N': {
            const int decimals = specifier.precision < 0 ? 2 : specifier.precision;
            // Positions count from the first stored digit, so the scale is added: 3.14159 has
            // scale 1, and two decimals keep three digits.
            RoundAt(number, number.scale + decimals);
            return Fixed(number, decimals, specifier.letter == 'N');
        }
        case 'E': {
            // The precision counts decimals, and the digit before the point is one more.
            const int count = (specifier.precision < 0 ? 6 : specifier.precision) + 1;
            RoundAt(number, count);
            return Scientific(number, count, expChar);
        }
        case 'G': {
            // G0 means the same as G without a precision.
            const int maxDigits = specifier.precision < 1 ? digits : specifier.precision;
            RoundAt(number, maxDigits);
            return General(number, maxDigits, expChar);
        }
        case 'P': return Percent(std::move(number), specifier.precision < 0 ? 2 : specifier.precision);
        default: BadSpecifier(format);
    }
}

// The value comes in twice: magnitude and sign for decimal text, and the raw bits at the type's
// own width for X, so an int32 of -1 prints as FFFFFFFF.
std::string Integer(std::uint64_t magnitude, bool negative, std::uint64_t bits, int typeDigits,
                    std::string_view format) {
    const Specifier specifier = ParseSpecifier(format);
    const int width = specifier.precision < 0 ? 0 : specifier.precision;
    switch (specifier.letter) {
        // The sign stands outside the padded width, so -5 with D3 gives -005.
        case 'D': return fmt::format("{}{:0{}}", negative ? "-" : "", magnitude, width);
        case 'X':
            return specifier.lower ? fmt::format("{:0{}x}", bits, width) : fmt::format("{:0{}X}", bits, width);
        case 'G':
            // Without a precision an integer prints in full. With one it goes through rounding,
            // and 1234 with G2 gives 1.2E+03.
            if (specifier.precision < 1) return fmt::format("{}{}", negative ? "-" : "", magnitude);
            break;
        case 'R': BadSpecifier(format);
        default: break;
    }
    return FromDigits(FromInteger(magnitude, negative), specifier, typeDigits, format);
}

std::string Floating(double value, bool isFloat, std::string_view format) {
    // NaN and the infinities return before the specifier is read, so a bad one does not throw for
    // them.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const Specifier specifier = ParseSpecifier(format);
    // A float keeps 7 decimal digits reliably and a double 15; 9 and 17 are enough to tell any two
    // values of the type apart.
    const int defaultDigits = isFloat ? 7 : 15;
    const int extendedDigits = isFloat ? 9 : 17;
    switch (specifier.letter) {
        case 'R': {
            const Decimal number = FromDouble(value, 0, isFloat);
            // The limit grows with the digit count, so the double 1234567890123456 prints in full
            // instead of turning scientific at 15 digits. A precision after R has no effect.
            const int maxDigits = std::max(static_cast<int>(number.digits.size()), defaultDigits);
            return General(number, maxDigits, specifier.lower ? 'e' : 'E');
        }
        case 'E': {
            // E prints one digit more than its precision, so a double needs the extended digits
            // from E15 on.
            const bool extended = specifier.precision > defaultDigits - 1;
            return FromDigits(FromDouble(value, extended ? extendedDigits : defaultDigits), specifier,
                              defaultDigits, format);
        }
        case 'G': {
            // G counts all digits, so a double switches above G15: 0.1 with G17 gives
            // 0.10000000000000001.
            const bool extended = specifier.precision > defaultDigits;
            return FromDigits(FromDouble(value, extended ? extendedDigits : defaultDigits), specifier,
                              defaultDigits, format);
        }
        case 'D':
        case 'X': BadSpecifier(format);
        // F, N and P work from the default digits, and decimals beyond those print as zeros.
        default: return FromDigits(FromDouble(value, defaultDigits), specifier, defaultDigits, format);
    }
}

std::uint64_t Magnitude(std::int64_t value) {
    // Subtracting in unsigned arithmetic gives 2^63 for the int64 minimum, where negating the
    // signed value would overflow.
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

}  // namespace

std::string ToText(const FormatArg& value, std::string_view format) {
    struct Visitor {
        std::string_view format;
        std::string operator()(std::int32_t v) const {
            // The cast to 32 bits comes before the widening; otherwise a negative value would
            // print sixteen hexadecimal digits with X.
            return Integer(Magnitude(v), v < 0, static_cast<std::uint32_t>(v), 10, format);
        }
        std::string operator()(std::int64_t v) const {
            return Integer(Magnitude(v), v < 0, static_cast<std::uint64_t>(v), 19, format);
        }
        std::string operator()(std::uint32_t v) const { return Integer(v, false, v, 10, format); }
        std::string operator()(std::uint64_t v) const { return Integer(v, false, v, 20, format); }
        // Widening to double is exact; the flag keeps the float's own digit limits.
        std::string operator()(float v) const { return Floating(v, true, format); }
        std::string operator()(double v) const { return Floating(v, false, format); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(FormatArg::Char c) const {
            std::string out;
            engine::AppendUtf8(out, c.code);
            return out;
        }
        std::string operator()(std::string_view s) const { return std::string(s); }
    };
    return std::visit(Visitor{format}, value.value());
}

}  // namespace fw
