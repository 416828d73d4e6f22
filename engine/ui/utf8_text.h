#pragma once
// UTF-8 walking for the UI's text: code points, and UTF-16 unit counts for character indexes and
// limits. (Local to the UI until the core's UTF-16 helpers are shared.)

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8_text {

// Decodes the code point at byte `pos` and moves `pos` past it; ill-formed bytes give U+FFFD
// and move one byte.
char32_t Next(std::string_view s, std::size_t& pos);
void Append(std::string& out, char32_t code);
// UTF-16 units of one code point.
inline int Units(char32_t code) { return code >= 0x10000 ? 2 : 1; }
int Utf16Length(std::string_view s);
// Byte offset of the character that holds UTF-16 unit `index` (s.size() past the end).
std::size_t ByteOffsetOfUnit(std::string_view s, int index);
// The longest prefix of at most `units` UTF-16 units that ends between characters.
std::string TruncateUnits(std::string_view s, int units);

}  // namespace engine::utf8_text
