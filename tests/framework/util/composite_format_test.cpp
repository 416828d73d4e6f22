// Behaviour beyond the reference table: argument types, UTF-16 alignment, round-trip text.
#include "framework/util/composite_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/util/number_parse.h"

TEST(Format, TakesEveryArgumentKind) {
    const std::string owned = "owned";
    const std::size_t count = 3;
    const std::int16_t small = -2;
    // The char32_t argument is written as a character, here four bytes of UTF-8, and not as its
    // number.
    EXPECT_EQ(fw::Format("{0}|{1}|{2}|{3}|{4}", owned, std::string_view("view"), count, small, char32_t{0x1F600}),
              "owned|view|3|-2|\xF0\x9F\x98\x80");
    EXPECT_EQ(fw::Format("no items"), "no items");
    const std::vector<fw::FormatArg> runtime{1, "two"};
    EXPECT_EQ(fw::FormatArgs("{1}-{0}", runtime), "two-1");
}

TEST(Format, AlignmentCountsUtf16Units) {
    // The letter takes two bytes but one UTF-16 unit, so width 3 adds two spaces. The next
    // character takes four bytes and two units, leaving one space, placed after it because the
    // width is negative.
    EXPECT_EQ(fw::Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]");
    EXPECT_EQ(fw::Format("[{0,-3}]", "\xF0\x9F\x98\x80"), "[\xF0\x9F\x98\x80 ]");
    // The width is a minimum: longer text is not cut.
    EXPECT_EQ(fw::Format("[{0,2}]", "long"), "[long]");
}

TEST(Format, BadSpecifiersThrow) {
    // D and X are refused here because the argument is a double, just as R is refused for the
    // integer below.
    for (const char* format : {"{0:Q}", "{0:0.00}", "{0:F100}", "{0:D2}", "{0:X}"}) {
        EXPECT_THROW(fw::Format(format, 1.5), fw::FormatError) << format;
    }
    EXPECT_THROW(fw::Format("{0:R}", 1), fw::FormatError);
}

TEST(Format, RoundTripTextIsShortestAndReadsBack) {
    // Shortest round-trip digits (the original runtime wrote 17 digits where 15 did not
    // round-trip: "0.33333333333333331").
    EXPECT_EQ(fw::ToText(1 / 3.0, "R"), "0.3333333333333333");
    EXPECT_EQ(fw::ToText(1 / 3.0f, "R"), "0.33333334");
    // The list includes the smallest subnormal double and the most negative finite one, where a
    // digit too few would change the value. The comparison is therefore exact.
    for (double value : {0.1, 1 / 3.0, 2.0 / 3.0, 1e-7, 123456.789e100, 5e-324, -1.7976931348623157e308}) {
        const auto back = fw::ParseDouble(fw::ToText(value, "R"));
        ASSERT_TRUE(back.has_value()) << value;
        EXPECT_EQ(*back, value);
    }
    // 16777217 is 2^24 + 1, which a float cannot hold, so the value tested is already 16777216.
    for (float value : {0.1f, 1 / 3.0f, 16777217.0f, 1e-45f, 3.4028235e38f}) {
        const auto back = fw::ParseFloat(fw::ToText(value, "R"));
        ASSERT_TRUE(back.has_value()) << value;
        EXPECT_EQ(*back, value);
    }
}
