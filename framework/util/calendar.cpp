/*
 * Turns calendar dates into a running day number and derives day of year, weekday and week number
 * from it by subtraction and remainders. Formatting and parsing walk a pattern the same way: a run
 * of one letter selects a field through FieldOf and its length sets the digit count, while other
 * characters stand for themselves. ParseDate checks the finished date with IsValid; FormatDate and
 * the arithmetic take their date as given.
 */
#include "framework/util/calendar.h"

#include <fmt/format.h>

#include "framework/util/format_error.h"

namespace fw {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day at the end and keeps the month lengths
    // regular. For 1970-01-01: y 1969, era 4, year of era 369, day of year 306, day of era 135080,
    // and 4 * 146097 + 135080 - 719468 = 0.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int monthIndex = month > 2 ? month - 3 : month + 9;
    const int dayOfYear = (153 * monthIndex + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<long long>(era) * 146097 + dayOfEra - 719468;
}

bool IsPatternLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The run of equal characters starting at `pos`.
std::size_t RunLength(std::string_view pattern, std::size_t pos) {
    std::size_t end = pos;
    while (end < pattern.size() && pattern[end] == pattern[pos]) ++end;
    return end - pos;
}

int* FieldOf(CalendarDate& date, char letter) {
    switch (letter) {
        case 'y': return &date.year;
        case 'M': return &date.month;
        case 'd': return &date.day;
        case 'H': return &date.hour;
        case 'm': return &date.minute;
        case 's': return &date.second;
        default: return nullptr;
    }
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValid(const CalendarDate& d) {
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= DaysInMonth(d.year, d.month) && d.hour >= 0 && d.hour <= 23 && d.minute >= 0 &&
           d.minute <= 59 && d.second >= 0 && d.second <= 59;
}

int DayOfYear(const CalendarDate& date) {
    return static_cast<int>(DaysFromCivil(date.year, date.month, date.day) -
                            DaysFromCivil(date.year, 1, 1)) +
           1;
}

DayOfWeek GetDayOfWeek(const CalendarDate& date) {
    const long long days = DaysFromCivil(date.year, date.month, date.day);
    // The second remainder handles dates before 1970: day -5 gives -1, then 6, a Saturday.
    return static_cast<DayOfWeek>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
}

int WeekOfYear(const CalendarDate& date, DayOfWeek firstDay) {
    const int januaryFirst = static_cast<int>(GetDayOfWeek({date.year, 1, 1}));
    // Days between the start of week 1 and 1 January. For 2012-12-31 with Monday first it is (0 -
    // 1 + 7) % 7 = 6, and (365 + 6) / 7 + 1 = 54.
    const int offset = (januaryFirst - static_cast<int>(firstDay) + 7) % 7;
    return (DayOfYear(date) - 1 + offset) / 7 + 1;
}

std::string FormatDate(const CalendarDate& date, std::string_view pattern) {
    std::string out;
    // A copy, because FieldOf hands out a pointer to a modifiable field.
    CalendarDate fields = date;
    for (std::size_t pos = 0; pos < pattern.size();) {
        const char c = pattern[pos];
        if (!IsPatternLetter(c)) {
            out.push_back(c);
            ++pos;
            continue;
        }
        const std::size_t count = RunLength(pattern, pos);
        const int* field = FieldOf(fields, c);
        if (!field || (c != 'y' && count > 2)) {
            throw FormatError(fmt::format("Unsupported date pattern: \"{}\"", pattern));
        }
        const int value = c == 'y' && count <= 2 ? *field % 100 : *field;
        out += fmt::format("{:0{}}", value, count);
        pos += count;
    }
    return out;
}

std::optional<CalendarDate> ParseDate(std::string_view text, std::string_view pattern) {
    CalendarDate date;
    bool twoDigitYear = false;
    std::size_t at = 0;
    for (std::size_t pos = 0; pos < pattern.size();) {
        const char c = pattern[pos];
        if (!IsPatternLetter(c)) {
            if (at >= text.size() || text[at] != c) return std::nullopt;
            ++at;
            ++pos;
            continue;
        }
        const std::size_t count = RunLength(pattern, pos);
        int* field = FieldOf(date, c);
        if (!field || (c != 'y' && count > 2)) return std::nullopt;
        // A single letter takes up to two digits and never gives one back, so "Md" reads "111" as
        // month 11, day 1.
        const std::size_t width = count == 1 ? 2 : count;
        int value = 0;
        std::size_t digits = 0;
        while (digits < width && at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at++] - '0');
            ++digits;
        }
        if (digits == 0 || (count > 1 && digits != count)) return std::nullopt;
        *field = value;
        if (c == 'y' && count <= 2) twoDigitYear = true;
        pos += count;
    }
    if (at != text.size()) return std::nullopt;
    if (twoDigitYear) date.year += date.year < 30 ? 2000 : 1900;
    // Fields the pattern leaves out keep their defaults, so "HH:mm" yields a time on day 1 of year
    // 1. This test refuses dates such as 2023-02-29.
    if (!IsValid(date)) return std::nullopt;
    return date;
}

}  // namespace fw
