/*
 * Decodes UTF-8 one code point at a time and measures, cuts and converts text in UTF-16 units. The
 * functions that take UTF-8 walk it through DecodeUtf8, which advances the caller's byte position,
 * and UnitsOf says whether a code point counts one unit or two. Each decode consumes at least one
 * byte, even on ill-formed input, so these loops end. No state is kept between calls.
 */
#include "engine/core/utf16.h"

#include <algorithm>

namespace engine {
namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

int UnitsOf(char32_t code) { return code >= 0x10000 ? 2 : 1; }

}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t code = 0;
    // The allowed range of the second byte excludes overlong forms, surrogates and values past
    // U+10FFFF, so the rest of the sequence only has to be continuation bytes.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        code = lead & 0x0F;
        // After E0 a second byte below A0 would encode a value under U+0800, and after ED one
        // above 9F would encode a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Reached by stray continuation bytes, by C0 and C1, which could only start overlong
        // forms, and by F5 to FF. Just the lead byte is consumed.
        return kReplacementChar;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size()) return kReplacementChar;
        const auto b = static_cast<unsigned char>(text[pos]);
        const bool ok = i == 0 ? (b >= low && b <= high) : IsContinuation(b);
        // The offending byte is not consumed, so the next call starts on it: E2 82 41 gives U+FFFD
        // and then 'A'.
        if (!ok) return kReplacementChar;
        // Each continuation byte adds six bits: E2 82 AC goes 2, 0x82, 0x20AC.
        code = (code << 6) | (b & 0x3F);
        ++pos;
    }
    return code;
}

void AppendUtf8(std::string& out, char32_t code) {
    // Replaced before the length is chosen, so a bad value is written as the three bytes of
    // U+FFFD.
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = kReplacementChar;
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

int Utf16Length(std::string_view text) {
    int units = 0;
    for (std::size_t pos = 0; pos < text.size();) units += UnitsOf(DecodeUtf8(text, pos));
    return units;
}

std::size_t Utf16IndexToByteOffset(std::string_view text, int index) {
    int units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        units += UnitsOf(DecodeUtf8(text, pos));
        // For 'a', U+1F600, 'b' the running counts are 1, 3 and 4, so indexes 1 and 2 both give
        // byte 1, and index 3 gives byte 5.
        if (units > index) return start;
    }
    return text.size();
}

std::string Utf16Substring(std::string_view text, int start, int length) {
    const std::u16string units = ToUtf16(text);
    const auto size = static_cast<long long>(units.size());
    const long long from = std::clamp<long long>(start, 0, size);
    // The sum is widened so that start + length cannot overflow int. A negative start uses up part
    // of the length (-2 and 5 give units 0 to 3), and a negative length gives an empty result.
    const long long to = std::clamp<long long>(static_cast<long long>(start) + length, from, size);
    return ToUtf8(std::u16string_view(units).substr(static_cast<std::size_t>(from),
                                                    static_cast<std::size_t>(to - from)));
}

std::string Utf16Truncate(std::string_view text, int maxUnits) {
    int units = 0;
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        units += UnitsOf(DecodeUtf8(text, pos));
        if (units > maxUnits) break;
        // Moves only once the whole character fits. The result is cut from the original bytes, so
        // ill-formed ones are kept as they are, unlike in Utf16Substring.
        end = pos;
    }
    return std::string(text.substr(0, end));
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for the whole result, as no sequence yields more units than it has bytes.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t code = DecodeUtf8(text, pos);
        if (code >= 0x10000) {
            const char32_t v = code - 0x10000;
            // U+1F600 gives v = 0xF600, hence the pair D83D DE00.
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                (static_cast<char32_t>(text[i + 1]) - 0xDC00));
            // Skips the low half, which was consumed with the high one.
            ++i;
        } else {
            AppendUtf8(out, unit);  // a lone surrogate appends U+FFFD
        }
    }
    return out;
}

}  // namespace engine
