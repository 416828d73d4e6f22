#pragma once
// UTF-16 counting over UTF-8 text. Texts are stored as UTF-8; where a rule counts characters or
// indexes a text it counts UTF-16 code units (a character above U+FFFF is two units, a pair).
// Ill-formed UTF-8 decodes as U+FFFD, one per maximal ill-formed subsequence, and counts one unit.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementChar = U'\uFFFD';

// Decodes the code point that starts at byte `pos` of `text` and moves `pos` past it. Requires
// pos < text.size(). Ill-formed input gives kReplacementChar and moves past the ill-formed part.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
// Appends `code` as UTF-8; surrogates and values above U+10FFFF append U+FFFD.
void AppendUtf8(std::string& out, char32_t code);

// Number of UTF-16 code units of the text.
int Utf16Length(std::string_view text);
// Byte offset of UTF-16 unit `index`: 0 for index <= 0, text.size() for index >= the length; an
// index that falls on the second unit of a pair gives the offset of the pair's character.
std::size_t Utf16IndexToByteOffset(std::string_view text, int index);
// The units [start, start + length) clamped to the text. A pair cut by either end leaves a lone
// half, which comes back as U+FFFD.
std::string Utf16Substring(std::string_view text, int start, int length);
// The longest prefix of at most `maxUnits` units that ends on a character boundary (a pair is
// never split: it is dropped whole).
std::string Utf16Truncate(std::string_view text, int maxUnits);

std::u16string ToUtf16(std::string_view text);
// Lone surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);

}  // namespace engine
