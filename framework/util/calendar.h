#pragma once
// Gregorian calendar arithmetic on a plain date and time value (no clock, no time zone).

#include <optional>
#include <string>
#include <string_view>

#include "framework/util/enum_table.h"

namespace fw {

// A local date and time of day. Fields hold calendar values: month 1-12, day 1-31, hour 0-23.
struct CalendarDate {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

#define FW_DAY_OF_WEEK(X) \
    X(Sunday, 0) X(Monday, 1) X(Tuesday, 2) X(Wednesday, 3) X(Thursday, 4) X(Friday, 5) X(Saturday, 6)
enum class DayOfWeek { FW_DAY_OF_WEEK(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(DayOfWeek, FW_DAY_OF_WEEK, Plain)

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// Year 1-9999 and every field within its calendar range.
bool IsValid(const CalendarDate& date);

// 1 for 1 January, up to 366.
int DayOfYear(const CalendarDate& date);
DayOfWeek GetDayOfWeek(const CalendarDate& date);
// The week that holds 1 January is week 1; each later week starts on `firstDay`. So the last
// days of a year can be in week 54 (2012-12-31 with Monday first).
int WeekOfYear(const CalendarDate& date, DayOfWeek firstDay = DayOfWeek::Monday);

// Custom date patterns: "yyyy" the year in four digits, "yy" its last two, "MM", "dd", "HH",
// "mm", "ss" two-digit month, day, hour, minute, second ("M", "d", "H", "m", "s" without the
// leading zero); other letters are refused with FormatError, every other character is copied.
std::string FormatDate(const CalendarDate& date, std::string_view pattern);
// The exact reading of a text written with `pattern`: each field takes as many digits as its
// letters ("yy" reads 00-29 as 20xx and 30-99 as 19xx; a single letter takes one or two digits).
// A text that does not match, or an impossible date, gives nothing.
std::optional<CalendarDate> ParseDate(std::string_view text, std::string_view pattern);

}  // namespace fw
