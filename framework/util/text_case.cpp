/*
 * Maps letter case with range tests and fixed offsets instead of a full Unicode table. The two
 * unit functions test the special cases and the alternating blocks first, then Greek and Cyrillic,
 * and return the unit itself when nothing applies. The text functions convert to UTF-16, map each
 * unit in place and convert back. The two directions are not exact inverses, because several
 * lower-case letters share one capital.
 */
#include "framework/util/text_case.h"

#include "framework/util/utf16.h"

namespace fw {

namespace {

bool In(char16_t c, char16_t first, char16_t last) { return c >= first && c <= last; }
bool IsOdd(char16_t c) { return (c & 1) != 0; }

// Blocks where upper and lower case alternate: the upper-case letter sits on the even unit
// (`upperEven`) or on the odd one.
struct PairedBlock {
    char16_t first, last;
    bool upperEven;
};

// Both bounds are inclusive, and each block starts on a capital and ends on a small letter, so a
// step of one never leaves it. The gaps are deliberate: U+0130, U+0131, U+0138 and U+0149 would
// otherwise be paired with a wrong neighbour.
constexpr PairedBlock kPairedBlocks[] = {
    {0x0100, 0x012F, true},  {0x0132, 0x0137, true},  {0x0139, 0x0148, false}, {0x014A, 0x0177, true},
    {0x0179, 0x017E, false}, {0x0460, 0x0481, true},  {0x048A, 0x04BF, true},  {0x1E00, 0x1E95, true},
    {0x1EA0, 0x1EFF, true},
};

const PairedBlock* FindPaired(char16_t c) {
    for (const PairedBlock& block : kPairedBlocks) {
        if (In(c, block.first, block.last)) {
            return &block;
        }
    }
    return nullptr;
}

// The count of units stays the same, but the UTF-8 length may not: U+017F takes two bytes and its
// capital 'S' one.
std::string MapText(std::string_view text, char16_t (*map)(char16_t)) {
    std::u16string units = ToUtf16(text);
    for (char16_t& unit : units) {
        unit = map(unit);
    }
    return ToUtf8(units);
}

}  // namespace

char16_t ToUpperUnit(char16_t c) {
    if (In(c, u'a', u'z')) return static_cast<char16_t>(c - 32);
    if (c < 0x00B5) return c;
    if (c == 0x00B5) return 0x039C;  // micro sign
    // U+00F7 is the division sign, which sits among the letters but has no case; U+00D7, the
    // multiplication sign, is its counterpart in the other direction.
    if (In(c, 0x00E0, 0x00FE) && c != 0x00F7) return static_cast<char16_t>(c - 32);
    if (c == 0x00FF) return 0x0178;
    if (c == 0x017F) return u'S';  // long s
    if (const PairedBlock* block = FindPaired(c)) {
        // U+0101 is odd in an `upperEven` block, so it steps down to U+0100. U+013A is even in a
        // block with odd capitals and becomes U+0139.
        return IsOdd(c) == block->upperEven ? static_cast<char16_t>(c - 1) : c;
    }
    // Greek
    if (In(c, 0x03B1, 0x03C1) || In(c, 0x03C3, 0x03CB)) return static_cast<char16_t>(c - 32);
    // Subtracting 32 would give U+03A2, which is no letter, so both sigmas share U+03A3.
    // Lower-casing that yields U+03C3, so a final sigma does not survive a round trip.
    if (c == 0x03C2) return 0x03A3;  // final sigma
    if (c == 0x03AC) return 0x0386;
    if (In(c, 0x03AD, 0x03AF)) return static_cast<char16_t>(c - 37);
    if (c == 0x03CC) return 0x038C;
    if (In(c, 0x03CD, 0x03CE)) return static_cast<char16_t>(c - 63);
    // Cyrillic
    if (In(c, 0x0430, 0x044F)) return static_cast<char16_t>(c - 32);
    if (In(c, 0x0450, 0x045F)) return static_cast<char16_t>(c - 80);
    return c;
}

char16_t ToLowerUnit(char16_t c) {
    if (In(c, u'A', u'Z')) return static_cast<char16_t>(c + 32);
    if (c < 0x00C0) return c;
    if (In(c, 0x00C0, 0x00DE) && c != 0x00D7) return static_cast<char16_t>(c + 32);
    if (c == 0x0178) return 0x00FF;
    // One-way: U+00DF has no single-unit capital here and is left alone by `ToUpperUnit`.
    if (c == 0x1E9E) return 0x00DF;  // capital sharp s
    if (const PairedBlock* block = FindPaired(c)) {
        // The test mirrors the upper-case one: only a capital moves, one unit up, as U+0100 does
        // to U+0101.
        return IsOdd(c) != block->upperEven ? static_cast<char16_t>(c + 1) : c;
    }
    // Greek
    if (In(c, 0x0391, 0x03A1) || In(c, 0x03A3, 0x03AB)) return static_cast<char16_t>(c + 32);
    if (c == 0x0386) return 0x03AC;
    if (In(c, 0x0388, 0x038A)) return static_cast<char16_t>(c + 37);
    if (c == 0x038C) return 0x03CC;
    if (In(c, 0x038E, 0x038F)) return static_cast<char16_t>(c + 63);
    // Cyrillic
    if (In(c, 0x0410, 0x042F)) return static_cast<char16_t>(c + 32);
    if (In(c, 0x0400, 0x040F)) return static_cast<char16_t>(c + 80);
    return c;
}

std::string ToUpperText(std::string_view text) { return MapText(text, ToUpperUnit); }
std::string ToLowerText(std::string_view text) { return MapText(text, ToLowerUnit); }

}  // namespace fw
