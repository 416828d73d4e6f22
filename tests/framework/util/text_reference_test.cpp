// The text layer against texts that a C# runtime produced for the same cases
// (tests/fixtures/text_reference/generate.cs writes the table).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "framework/util/calendar.h"
#include "framework/util/composite_format.h"
#include "framework/util/enum_table.h"
#include "framework/util/log_flag.h"
#include "framework/util/number_parse.h"

namespace {

struct FormatCase {
    const char* format;
    // Each case carries its own call, since the argument types differ from case to case and cannot
    // be stored in one table column.
    std::string (*run)();
    std::optional<std::string> expected;  // nullopt: the runtime raised a format error
};

// One text with its expected result for each number type. An empty optional means the parse must
// fail, and the types are listed apart because a text such as "1.5" or a very large number can
// suit one type and not another.
struct ParseCase {
    const char* text;
    std::optional<double> asDouble;
    std::optional<float> asFloat;
    std::optional<std::int32_t> asInt32;
    std::optional<std::int64_t> asInt64;
};

struct EnumTextCase {
    std::int32_t value;
    const char* text;
};

// An empty value means the text must be rejected, which is different from a text that parses to 0.
struct EnumParseCase {
    const char* text;
    std::optional<std::int32_t> value;
};

struct DateCase {
    fw::CalendarDate date;
    int week;
    int dayOfYear;
    int dayOfWeek;
    const char* longText;
    const char* shortText;
};

#include "tests/fixtures/text_reference/reference_cases.inc"

// Compares two optional numbers: both must be empty, or both must hold the same value.
template <class T>
void ExpectSameNumber(const std::optional<T>& actual, const std::optional<T>& expected,
                      const char* text, const char* type) {
    // The trace names the text and the type, because a failure reported from inside this helper
    // would otherwise not show which table row caused it.
    SCOPED_TRACE(testing::Message() << type << " of \"" << text << "\"");
    // A failed ASSERT leaves only this helper, so the caller goes on with the next type and row.
    // It also protects the dereferences below.
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (!expected) return;
    if constexpr (std::is_floating_point_v<T>) {
        // NaN never equals itself, so the plain comparison at the end would fail even for a
        // correct result.
        if (std::isnan(*expected)) {
            EXPECT_TRUE(std::isnan(*actual));
            return;
        }
    }
    // The comparison is exact for floating point too. A parser that is off by the last bit fails
    // here.
    EXPECT_EQ(*actual, *expected);
}

}  // namespace

TEST(TextReference, CompositeFormatsMatchTheRuntime) {
    for (const FormatCase& c : kReferenceFormatCases) {
        SCOPED_TRACE(c.format);
        if (c.expected) {
            EXPECT_EQ(c.run(), *c.expected);
        } else {
            // The call must raise FormatError itself; another exception type fails the case.
            EXPECT_THROW(c.run(), fw::FormatError);
        }
    }
}

TEST(TextReference, AnyStyleParseMatchesTheRuntime) {
    for (const ParseCase& c : kReferenceParseCases) {
        ExpectSameNumber(fw::ParseDouble(c.text), c.asDouble, c.text, "double");
        ExpectSameNumber(fw::ParseFloat(c.text), c.asFloat, c.text, "float");
        ExpectSameNumber(fw::ParseInt32(c.text), c.asInt32, c.text, "int32");
        ExpectSameNumber(fw::ParseInt64(c.text), c.asInt64, c.text, "int64");
    }
}

TEST(TextReference, FlagsTextMatchesTheRuntime) {
    for (const EnumTextCase& c : kReferenceEnumTextCases) {
        // The cast lets the table use values that are combinations of flags or match no named
        // flag.
        EXPECT_EQ(fw::EnumToString(static_cast<fw::LogFlag>(c.value)), c.text) << c.value;
    }
}

TEST(TextReference, EnumParseMatchesTheRuntime) {
    for (const EnumParseCase& c : kReferenceEnumParseCases) {
        const auto parsed = fw::EnumParse<fw::LogFlag>(c.text);
        // This ASSERT stands in the test body, so the first mismatch ends the whole loop.
        ASSERT_EQ(parsed.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (parsed) {
            EXPECT_EQ(static_cast<std::int32_t>(*parsed), *c.value) << c.text;
        }
    }
}

TEST(TextReference, CalendarMatchesTheRuntime) {
    for (const DateCase& c : kReferenceDateCases) {
        SCOPED_TRACE(c.longText);
        EXPECT_EQ(fw::WeekOfYear(c.date), c.week);
        EXPECT_EQ(fw::DayOfYear(c.date), c.dayOfYear);
        EXPECT_EQ(static_cast<int>(fw::GetDayOfWeek(c.date)), c.dayOfWeek);
        EXPECT_EQ(fw::FormatDate(c.date, "yyyyMMddHHmmss"), c.longText);
        EXPECT_EQ(fw::FormatDate(c.date, "yy-MM-dd"), c.shortText);
    }
}
