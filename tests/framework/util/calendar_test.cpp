// Reading dates back; week numbers, days and the two patterns are checked against the runtime in
// text_reference_test.cpp.
#include "framework/util/calendar.h"

#include <gtest/gtest.h>

#include "framework/util/format_error.h"

namespace {

bool Same(const fw::CalendarDate& a, const fw::CalendarDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

}  // namespace

TEST(Calendar, ParseReadsWhatFormatWrote) {
    // A leap day late in the evening: a wrong month length or a mixed-up field would show.
    const fw::CalendarDate date{2024, 2, 29, 23, 59, 7};
    const auto back = fw::ParseDate(fw::FormatDate(date, "yyyyMMddHHmmss"), "yyyyMMddHHmmss");
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(Same(*back, date));
    // Two-digit years turn at 30: 29 becomes 2029 and 30 becomes 1930.
    const auto shortForm = fw::ParseDate("29-12-31", "yy-MM-dd");
    ASSERT_TRUE(shortForm.has_value());
    EXPECT_EQ(shortForm->year, 2029);
    EXPECT_EQ(fw::ParseDate("30-01-01", "yy-MM-dd")->year, 1930);
}

TEST(Calendar, ParseRefusesTextsThatDoNotFit) {
    // In order: empty, one digit short, one too many, 29 February in a common year, month 13, hour
    // 24, a letter in the seconds, and a sign where a digit belongs. The whole text must fit and
    // the date must exist.
    for (const char* text : {"", "2023022900000", "202302290000000", "20230229000000", "20231301000000",
                             "20230101240000", "2023010100000x", "-0230101000000"}) {
        EXPECT_FALSE(fw::ParseDate(text, "yyyyMMddHHmmss").has_value()) << text;
    }
    EXPECT_FALSE(fw::ParseDate("24/01/01", "yy-MM-dd").has_value());
}

TEST(Calendar, WeekWithOtherFirstDaysAndUnsupportedPatterns) {
    // 2023-01-01 is a Sunday: with Sunday first it opens week 1, and 2023-01-08 is week 2.
    EXPECT_EQ(fw::WeekOfYear({2023, 1, 7}, fw::DayOfWeek::Sunday), 1);
    // 7 January is the Saturday that closes week 1, so the number steps up between these two days.
    EXPECT_EQ(fw::WeekOfYear({2023, 1, 8}, fw::DayOfWeek::Sunday), 2);
    EXPECT_EQ(fw::EnumToString(fw::GetDayOfWeek({2023, 1, 1})), "Sunday");
    // yyyy pads the year to four digits, while the single-letter fields are written without a
    // leading zero.
    EXPECT_EQ(fw::FormatDate({7, 3, 4, 5, 6, 8}, "yyyy-M-d H:m:s"), "0007-3-4 5:6:8");
    EXPECT_THROW(fw::FormatDate({2024, 1, 1}, "MMM"), fw::FormatError);
    EXPECT_THROW(fw::FormatDate({2024, 1, 1}, "hh"), fw::FormatError);
}
