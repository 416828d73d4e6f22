/*
 * Checks the text extensions: casing, number texts, operations on UTF-16 units, colours, week
 * numbers and timing. Strings go in and out as UTF-8, while the character operations count UTF-16
 * units, so an emoji counts as two. Bad input is treated differently by each function: StrToDouble
 * gives 0, whereas HexToColor and NumToString throw.
 */
#include "framework/util/text_extensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/util/text_case.h"

namespace {

namespace ext = fw::CustomExtensions;

struct TextCase {
    const char* name;
    // A plain function pointer is enough because the casing functions share one signature, which
    // lets one loop run the whole table.
    std::string (*op)(std::string_view);
    std::string input;
    std::string expected;
};

TEST(TextExtensions, CasingTable) {
    // FirstToUpper leaves the rest of the text alone, while OnlyFirstToUpper and
    // AllWordFirstToUpper also lower it. For CapitalFirstAny a hyphen starts a new word but an
    // underscore does not. Letters without a one-to-one partner, such as ß and İ, stay as they
    // are.
    const TextCase cases[] = {
        {"FirstToUpper", ext::FirstToUpper, "hELLO", "HELLO"},
        {"FirstToUpper", ext::FirstToUpper, "élan", "Élan"},
        {"FirstToUpper", ext::FirstToUpper, "", ""},
        {"FirstToUpper", ext::FirstToUpper, "ßa", "ßa"},
        {"FirstToUpper", ext::FirstToUpper, "istanbul", "Istanbul"},
        {"OnlyFirstToUpper", ext::OnlyFirstToUpper, "hELLO", "Hello"},
        {"OnlyFirstToUpper", ext::OnlyFirstToUpper, "çÃO ÑÜ", "Ção ñü"},
        {"OnlyFirstToUpper", ext::OnlyFirstToUpper, "IİI", "Iİi"},
        {"AllWordFirstToUpper", ext::AllWordFirstToUpper, "hello WORLD", "Hello World"},
        {"AllWordFirstToUpper", ext::AllWordFirstToUpper, "a  bC d ", "A  Bc D "},
        {"AllWordFirstToUpper", ext::AllWordFirstToUpper, "ŁÓDŹ ąę", "Łódź Ąę"},
        {"CapitalFirstAny", ext::CapitalFirstAny, "hello world-wide", "Hello World-Wide"},
        {"CapitalFirstAny", ext::CapitalFirstAny, "élan vital, ñu_x", "Élan Vital, Ñu_x"},
        {"CapitalFirstAny", ext::CapitalFirstAny, "мир οδός", "Мир Οδός"},
        {"CapitalFirstAny", ext::CapitalFirstAny, "", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.op(c.input), c.expected) << c.name << "(\"" << c.input << "\")";
    }
}

TEST(TextExtensions, CaseMappingCoversLatinBlocksBothWays) {
    // Every Latin-1 and Latin Extended-A letter with a one-to-one partner maps there and back.
    int pairs = 0;
    for (char16_t c = 0xC0; c <= 0x17F; ++c) {
        const char16_t lower = fw::ToLowerUnit(c);
        // Lower-case letters and signs map to themselves and are skipped, so each pair is counted
        // once, from its upper-case side.
        if (lower != c) {
            EXPECT_EQ(fw::ToUpperUnit(lower), c) << std::hex << int(c);
            ++pairs;
        }
    }
    EXPECT_EQ(pairs, 30 + 62);  // À-Þ without ×; Ā-Ž without İ, ĸ and ŉ
    // The partner of ÿ lies outside Latin-1, so the mapping cannot be a fixed offset within the
    // block.
    EXPECT_EQ(fw::ToUpperUnit(u'ÿ'), 0x0178);
    EXPECT_EQ(fw::ToUpperUnit(u'ß'), u'ß');
    EXPECT_EQ(fw::ToUpperUnit(0xD83D), 0xD83D);  // a surrogate stays
}

TEST(TextExtensions, NumbersAsText) {
    EXPECT_EQ(ext::StrToDouble(" 1,234.5 "), 1234.5);
    // Parentheses mean a negative number, and the no-break and ideographic spaces around them are
    // trimmed like ordinary blanks.
    EXPECT_EQ(ext::StrToDouble("\u00a0(12)\u3000"), -12);
    EXPECT_EQ(ext::StrToDouble("abc"), 0);
    EXPECT_EQ(ext::StrToDouble(""), 0);
    EXPECT_EQ(ext::StrToDouble("0x10"), 0);
    EXPECT_EQ(ext::DoubleToStr(0.5), "0.5");
    // The text carries 15 significant digits, so a value that needs more does not survive the trip
    // through text exactly.
    EXPECT_EQ(ext::DoubleToStr(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(ext::DoubleToStr(0.00001), "1E-05");
    EXPECT_EQ(ext::StrToDouble(ext::DoubleToStr(1234567.891)), 1234567.891);
}

TEST(TextExtensions, NumToStringTable) {
    // The suffix is chosen before rounding: 9999999 becomes 9999.999 thousands and then 10,000K,
    // not 10M. In the same way 1234567 gives 1234.567 and rounds to 1,235K.
    const std::pair<const char*, const char*> cases[] = {
        {"999", "999"},           {"1000", "1,000"},        {"123456", "123,456"},
        {"1234567", "1,235K"},    {"12345678", "12,346K"},  {"123456789", "123M"},
        {"1234567890", "1,235M"}, {"1000000000000", "1,000B"}, {"9999999", "10,000K"},
        {"12345678901234567890123456789", "12,346ad"},
    };
    for (auto [input, expected] : cases) {
        EXPECT_EQ(ext::NumToString(input), expected) << input;
    }
    // This input has 30 digits, one more than the longest one accepted above.
    EXPECT_THROW(ext::NumToString("123456789012345678901234567890"), std::out_of_range);
}

TEST(TextExtensions, CharacterOperationsCountUtf16Units) {
    EXPECT_EQ(ext::TrimHeadChar("000", "0"), "");
    EXPECT_EQ(ext::TrimHeadChar("0012", "0"), "12");
    // A trim text of two characters matches nothing, even though the input starts with it.
    EXPECT_EQ(ext::TrimHeadChar("0012", "00"), "0012");
    EXPECT_TRUE(ext::HasDuplicateLetters("abca"));
    EXPECT_FALSE(ext::HasDuplicateLetters("abcA"));
    EXPECT_FALSE(ext::HasDuplicateLetters(""));
    EXPECT_TRUE(ext::HasDuplicateLetters("éé"));
    EXPECT_EQ(ext::ToSplitList("añ"), (std::vector<std::string>{"a", "ñ"}));
    EXPECT_EQ(ext::ToSplitList("😀").size(), 2u);  // one character, two units

    std::string word = "año";
    ext::Reverse(word);
    EXPECT_EQ(word, "oña");
    // The two halves of the emoji must keep their order, since swapped surrogates would not form a
    // character.
    std::string withPair = "a😀b";
    ext::Reverse(withPair);
    EXPECT_EQ(withPair, "b😀a");
}

TEST(TextExtensions, HexToColor) {
    const engine::Color cyan = ext::HexToColor("#00D8FF");
    EXPECT_EQ(cyan, (engine::Color{0, 216 / 255.0f, 1, 1}));
    // With the alpha flag eight digits are needed, and the last two, hexadecimal 40, give 64. Six
    // digits with the flag are too short and throw.
    EXPECT_FLOAT_EQ(ext::HexToColor("80808040", true).a, 64 / 255.0f);
    EXPECT_THROW(ext::HexToColor("#FFF"), std::out_of_range);
    EXPECT_THROW(ext::HexToColor("#00D8FF", true), std::out_of_range);
    EXPECT_THROW(ext::HexToColor("#GG0000"), std::invalid_argument);
}

TEST(TextExtensions, RemapAndDays) {
    EXPECT_FLOAT_EQ(ext::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_EQ(ext::GetWeekOfYear({2024, 1, 1}), 1);
    EXPECT_EQ(ext::GetWeekOfYear({2023, 1, 1}), 1);
    EXPECT_EQ(ext::GetWeekOfYear({2023, 1, 2}), 2);
    // Weeks start on Monday and week 1 holds January 1. In 2012 that was a Sunday, so week 1 is
    // one day long. Day 366 is a Monday, 364 days after the start of week 2, which makes it week 2
    // + 52 = 54.
    EXPECT_EQ(ext::GetWeekOfYear({2012, 12, 31}), 54);
    // 2023-01-01 was a Sunday.
    EXPECT_EQ(ext::GetDayOfWeek({2023, 1, 1}, fw::DayOfWeek::Monday), 6);
    EXPECT_EQ(ext::GetDayOfWeek({2023, 1, 1}, fw::DayOfWeek::Sunday), 0);
}

TEST(TextExtensions, ProcessFuncRunTimeLogsTagAndMilliseconds) {
    // The capture must exist before the call, because it collects only what is logged during its
    // lifetime.
    engine::LogCapture capture;
    bool ran = false;
    ext::ProcessFuncRunTime("load", [&] { ran = true; });
    EXPECT_TRUE(ran);
    ASSERT_EQ(capture.Lines().size(), 1u);
    const std::string text = capture.Lines()[0].text;
    EXPECT_EQ(text.rfind("load 运行用时 : ", 0), 0u) << text;
    EXPECT_EQ(text.back(), ' ');
}

}  // namespace
