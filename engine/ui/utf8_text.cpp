/*
 * Converts between UTF-8 bytes and code points, and measures text in UTF-16 units. Next does all
 * the decoding; the three unit functions walk a string with it from byte 0, so their cost grows
 * with the length walked.
 */
#include "engine/ui/utf8_text.h"

namespace engine::utf8_text {

// Needs pos < s.size(), since the lead byte is read unchecked. The lead byte's high bits give the
// count of continuation bytes.
char32_t Next(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // A sequence cut off by the end gives up only its lead byte: a final E2 82 yields U+FFFD
    // twice.
    if (pos + static_cast<std::size_t>(extra) >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += static_cast<std::size_t>(extra) + 1;
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, surrogates and values past U+10FFFF. pos has already passed the
    // whole sequence, so C0 80 yields a single U+FFFD.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

void Append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int Utf16Length(std::string_view s) {
    int n = 0;
    for (std::size_t pos = 0; pos < s.size();) n += Units(Next(s, pos));
    return n;
}

std::size_t ByteOffsetOfUnit(std::string_view s, int index) {
    int units = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t start = pos;
        units += Units(Next(s, pos));
        // Both halves of a surrogate pair map to the character's start: in "a", U+1F600, "b",
        // indexes 1 and 2 both give byte 1.
        if (units > index) return start;
    }
    return s.size();
}

std::string TruncateUnits(std::string_view s, int max) {
    int units = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t start = pos;
        const int u = Units(Next(s, pos));
        // A two-unit character that would straddle the limit is dropped whole, so the result can
        // be one unit short of max.
        if (units + u > max) return std::string(s.substr(0, start));
        units += u;
    }
    return std::string(s);
}

}  // namespace engine::utf8_text
