/*
 * Resolves a colour text by its first character: "#" leads to the digit parser, anything else is
 * looked up in the name table. Both ways end in a 32-bit RGBA number, red in the top byte, that
 * FromRgba splits into channels. GetColor wraps the parser and replaces a failure with a clear
 * colour, so a caller that must tell the two apart uses TryParseHtmlString.
 */
#include "framework/util/color_helper.h"

#include <array>
#include <cstdint>

#include "framework/util/ascii_case.h"

namespace fw {

namespace {

struct NamedColour {
    std::string_view name;
    std::uint32_t rgba;
};

constexpr std::array<NamedColour, 22> kNames{{
    {"red", 0xFF0000FF},      {"cyan", 0x00FFFFFF},   {"blue", 0x0000FFFF},    {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF},  {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},  {"white", 0xFFFFFFFF},  {"silver", 0xC0C0C0FF},  {"grey", 0x808080FF},
    {"black", 0x000000FF},    {"orange", 0xFFA500FF}, {"brown", 0xA52A2AFF},   {"maroon", 0x800000FF},
    {"green", 0x008000FF},    {"olive", 0x808000FF},  {"navy", 0x000080FF},    {"teal", 0x008080FF},
    {"aqua", 0x00FFFFFF},     {"magenta", 0xFF00FFFF},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

engine::Color FromRgba(std::uint32_t rgba) {
    // Each cast keeps the low 8 bits of its shifted value.
    return engine::Color32{static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                           static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)}
        .ToColor();
}

}  // namespace

std::optional<engine::Color> ColorHelper::TryParseHtmlString(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() != '#') {
        for (const NamedColour& named : kNames) {
            if (EqualsIgnoringAsciiCase(named.name, text)) return FromRgba(named.rgba);
        }
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    std::uint32_t value = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        // More than eight digits push the top ones out of the unsigned value; that result goes
        // unused, because the length switch refuses such texts.
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    switch (digits.size()) {
        case 3:
        case 4: {
            // Each digit stands for a doubled pair: "#F80" is "#FF8800".
            std::uint32_t rgba = 0;
            for (std::size_t i = 0; i < digits.size(); ++i) {
                const auto d = static_cast<std::uint32_t>(HexDigit(digits[i]));
                rgba = (rgba << 8) | (d << 4) | d;
            }
            // "#F80" has become 0xFF8800 and needs the opaque alpha appended: 0xFF8800FF. "#F80C"
            // already ends in its own alpha: 0xFF8800CC.
            return FromRgba(digits.size() == 3 ? (rgba << 8) | 0xFF : rgba);
        }
        case 6: return FromRgba((value << 8) | 0xFF);
        case 8: return FromRgba(value);
        // A "#" alone ends here too, with no digits.
        default: return std::nullopt;
    }
}

engine::Color ColorHelper::GetColor(std::string_view hexColorStr) {
    return TryParseHtmlString(hexColorStr).value_or(engine::Color::Clear());
}

}  // namespace fw
