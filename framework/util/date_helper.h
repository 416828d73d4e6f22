#pragma once
// Texts of durations and dates, time stamps and the days around a date. Dates are local calendar
// readings (calendar.h); time stamps are milliseconds since 1970-01-01 00:00 UTC.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/util/calendar.h"

namespace fw {

class DateHelper {
public:
    DateHelper() = delete;

    // "hh:mm:ss" with showHour, else "mm:ss" (whole hours dropped); two digits each.
    static std::string FormatLeftTime(int seconds, bool showHour);
    // "{d}d {h}h" from a day on, "{h}h {m}m" from an hour, else "{m}m {s}s".
    static std::string FormatLeftTimeTwo(int seconds);
    // "{d}d {h}hr {m}min {s}s", "{h}hr {m}min {s}s" or "{m}min {s}s".
    static std::string FormatLeftTimeLong(int seconds);
    // "yyyy-MM-dd".
    static std::string FormatDate(const CalendarDate& time);
    // "January" .. "December" and "Jan" .. "Dec" for 1 to 12; "not a month" otherwise.
    static std::string GetMonthString(int month);
    static std::string GetMonthStringShort(int month);

    // Milliseconds since the epoch of now (the runtime's wall clock when one runs).
    static std::int64_t GetNowTimeStampMil();
    // Of a local date-time (the first instant of a local time that occurs twice).
    static std::int64_t GetTimeStampMil(const CalendarDate& date);
    // The local date-time of a time stamp, with the zone offset in force at that instant.
    static CalendarDate GetLocalZoneDateTimeFromStampMil(std::int64_t timestamp);
    // The UTC date-time of a time stamp given as decimal text; nothing (error logged) when the
    // text is not a 64-bit integer or the instant lies outside years 1 to 9999.
    static std::optional<CalendarDate> GetUTCDateTimeFromStampMil(std::string_view timestamp);

    // Today's local date at midnight.
    static CalendarDate GetToday();
    // "Sun", "Mon", ... "Sat".
    static std::string GetDayOfWeekStr(const CalendarDate& date);
    // Sunday 1, Monday 2, ..., Saturday 7.
    static int GetDayOfWeekInt(const CalendarDate& date);
    // 'S', 'M', 'T', 'W', 'T', 'F', 'S' from Sunday.
    static char GetWeekTitle(const CalendarDate& date);
    // The date minus 6 days up to the date itself, ascending.
    static std::array<CalendarDate, 7> GetBeforeWeek(const CalendarDate& date);
    // The date up to the date plus 6 days.
    static std::array<CalendarDate, 7> GetAfterWeek(const CalendarDate& date);
    // amount < 1: as GetAfterWeek. Else ascending days with the date at position amount (1-based):
    // amount - 1 days before it, then the days after it up to position 7 (none from amount 7 on,
    // so an amount above 7 gives that many days, the date last).
    static std::vector<CalendarDate> GetWeekByTimeAndAmount(const CalendarDate& date, int amount);

    // The date moved by whole days (the time of day kept).
    static CalendarDate AddDays(const CalendarDate& date, int days);
};

}  // namespace fw
