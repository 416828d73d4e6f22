/*
 * Pins down how UTF-8 text is measured, indexed, cut and converted when positions count UTF-16
 * units. The smile recurs because its four bytes make two units, so an index or limit can fall
 * between the halves. The functions treat that differently: the byte offset falls back to the
 * character's start, a substring shows the cut half as U+FFFD, and truncation drops the whole
 * character.
 */
#include "engine/core/utf16.h"

#include <gtest/gtest.h>

namespace {

const std::string kSmile = "\xF0\x9F\x98\x80";  // U+1F600, a pair in UTF-16
const std::string kReplacement = "\xEF\xBF\xBD";

}  // namespace

TEST(Utf16, LengthCountsUnits) {
    struct Case {
        std::string text;
        int units;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\xA9", 1},                    // é
        {"\xE6\x97\xA5\xE5\xBF\x97", 2},    // two CJK characters
        {"a" + kSmile + "b", 4},
        // Ill-formed input: one U+FFFD per maximal ill-formed part.
        {"\xC0\x80", 2},                    // overlong: two bad bytes
        {"\xE2\x82", 1},                    // truncated sequence
        {"\xED\xA0\x80", 3},                // encoded surrogate
        {"\xF4\x90\x80\x80", 4},            // past U+10FFFF
        {"\xFFz", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::Utf16Length(c.text), c.units) << c.text;
}

TEST(Utf16, IndexToByteOffset) {
    // Characters start at bytes 0, 1, 3 and 7 of 8, so unit 4 (z) maps to byte 7. Indexes outside
    // the text clamp to its ends.
    const std::string text = "a\xC3\xA9" + kSmile + "z";  // units: a é <pair> z
    EXPECT_EQ(engine::Utf16IndexToByteOffset(text, -1), 0u);
    EXPECT_EQ(engine::Utf16IndexToByteOffset(text, 0), 0u);
    EXPECT_EQ(engine::Utf16IndexToByteOffset(text, 1), 1u);
    EXPECT_EQ(engine::Utf16IndexToByteOffset(text, 2), 3u);
    EXPECT_EQ(engine::Utf16IndexToByteOffset(text, 3), 3u);  // second half of the pair
    EXPECT_EQ(engine::Utf16IndexToByteOffset(text, 4), 7u);
    EXPECT_EQ(engine::Utf16IndexToByteOffset(text, 5), text.size());
    EXPECT_EQ(engine::Utf16IndexToByteOffset(text, 99), text.size());
}

TEST(Utf16, SubstringClampsAndShowsCutPairs) {
    const std::string text = "a" + kSmile + "bc";
    EXPECT_EQ(engine::Utf16Substring(text, 1, 2), kSmile);
    EXPECT_EQ(engine::Utf16Substring(text, 3, 5), "bc");
    // Units are a 0, smile 1 and 2, b 3, c 4; this range takes just the first half.
    EXPECT_EQ(engine::Utf16Substring(text, 0, 2), "a" + kReplacement);
    EXPECT_EQ(engine::Utf16Substring(text, 2, 2), kReplacement + "b");
    // A negative start uses up length: units -3 to 0 leave only unit 0.
    EXPECT_EQ(engine::Utf16Substring(text, -3, 4), "a");
    EXPECT_EQ(engine::Utf16Substring(text, 9, 2), "");
    EXPECT_EQ(engine::Utf16Substring(text, 1, -1), "");
}

TEST(Utf16, TruncateNeverSplitsAPair) {
    const std::string text = "ab" + kSmile + "c";
    EXPECT_EQ(engine::Utf16Truncate(text, 0), "");
    EXPECT_EQ(engine::Utf16Truncate(text, 2), "ab");
    // The smile fills units 2 and 3, so a limit of 3 yields two units.
    EXPECT_EQ(engine::Utf16Truncate(text, 3), "ab");
    EXPECT_EQ(engine::Utf16Truncate(text, 4), "ab" + kSmile);
    EXPECT_EQ(engine::Utf16Truncate(text, 10), text);
    EXPECT_EQ(engine::Utf16Truncate(text, -1), "");
}

TEST(Utf16, ConversionsRoundTripAndReplaceBadInput) {
    const std::string text = "x\xC3\xA9\xE6\x97\xA5" + kSmile;
    const std::u16string units = engine::ToUtf16(text);
    EXPECT_EQ(units, (std::u16string{u'x', 0x00E9, 0x65E5, 0xD83D, 0xDE00}));
    EXPECT_EQ(engine::ToUtf8(units), text);
    EXPECT_EQ(engine::ToUtf16("\xE2\x82z"), (std::u16string{0xFFFD, u'z'}));
    // Each unpaired surrogate becomes one replacement, at either end.
    EXPECT_EQ(engine::ToUtf8(std::u16string{0xDC00, u'a', 0xD800}), kReplacement + "a" + kReplacement);
}
