/*
 * Renders durations, names and dates for display and converts between time stamps and calendar
 * dates. Stamps are in milliseconds while the engine clock works in microseconds, hence the factor
 * of 1000 between them. Local conversions go through engine::Clock, but the UTC one is computed
 * here from a day number. The same day number carries AddDays, on which the week lists are built,
 * so month and year ends need no special cases there.
 */
#include "framework/util/date_helper.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/time/clock.h"
#include "framework/util/composite_format.h"

namespace fw {

namespace {

constexpr std::array<std::string_view, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                                   "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 12> kShortMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Starts with Sunday to match the values of DayOfWeek, which index both weekday tables.
constexpr std::array<std::string_view, 7> kDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<char, 7> kDayLetters{'S', 'M', 'T', 'W', 'T', 'F', 'S'};

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, so the leap day comes last.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // Rounds down for negative z too, so doe stays within 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. For 1970-01-01 doe is 135080, so (135080 -
    // 92 + 3 - 0) / 365 = 369; then doy is 306, mp is 10, and the date is January 1 of 369 + 1600
    // + 1 = 1970.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

CalendarDate FromDateTime(const engine::DateTime& t) {
    return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

std::int64_t NowMicros() {
    // Uses the runtime's clock when a runtime is current and a plain clock otherwise, so it also
    // works without one.
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) return runtime->WallClock().NowUtcMicros();
    return engine::Clock{}.NowUtcMicros();
}

}  // namespace

std::string DateHelper::FormatLeftTime(int seconds, bool showHour) {
    // Minutes are those within the hour: 3725 seconds gives "01:02:05", or "02:05" without hours.
    const int h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    return showHour ? Format("{0:D2}:{1:D2}:{2:D2}", h, m, s) : Format("{0:D2}:{1:D2}", m, s);
}

std::string DateHelper::FormatLeftTimeTwo(int seconds) {
    // Shows two units and drops the smaller ones: 90061 seconds gives "1d 1h".
    if (seconds >= 86400) return Format("{0}d {1}h", seconds / 86400, seconds % 86400 / 3600);
    if (seconds >= 3600) return Format("{0}h {1}m", seconds / 3600, seconds % 3600 / 60);
    return Format("{0}m {1}s", seconds / 60, seconds % 60);
}

std::string DateHelper::FormatLeftTimeLong(int seconds) {
    const int s = seconds % 60, m = seconds % 3600 / 60;
    if (seconds >= 86400) return Format("{0}d {1}hr {2}min {3}s", seconds / 86400, seconds % 86400 / 3600, m, s);
    if (seconds >= 3600) return Format("{0}hr {1}min {2}s", seconds / 3600, m, s);
    return Format("{0}min {1}s", seconds / 60, s);
}

// Qualified because the member of the same name hides the free function.
std::string DateHelper::FormatDate(const CalendarDate& time) { return fw::FormatDate(time, "yyyy-MM-dd"); }

std::string DateHelper::GetMonthString(int month) {
    return month >= 1 && month <= 12 ? std::string(kMonths[static_cast<std::size_t>(month - 1)]) : "not a month";
}

std::string DateHelper::GetMonthStringShort(int month) {
    return month >= 1 && month <= 12 ? std::string(kShortMonths[static_cast<std::size_t>(month - 1)]) : "not a month";
}

std::int64_t DateHelper::GetNowTimeStampMil() { return NowMicros() / 1000; }

std::int64_t DateHelper::GetTimeStampMil(const CalendarDate& date) {
    return engine::Clock::FromLocal(date.year, date.month, date.day, date.hour, date.minute, date.second) / 1000;
}

CalendarDate DateHelper::GetLocalZoneDateTimeFromStampMil(std::int64_t timestamp) {
    return FromDateTime(engine::Clock::ToLocal(timestamp * 1000));
}

std::optional<CalendarDate> DateHelper::GetUTCDateTimeFromStampMil(std::string_view timestamp) {
    std::int64_t ms = 0;
    const auto [end, error] = std::from_chars(timestamp.data(), timestamp.data() + timestamp.size(), ms);
    // Years 1 to 9999: the instant must lie within them.
    constexpr std::int64_t kMinMs = -62135596800000LL;
    constexpr std::int64_t kMaxMs = 253402300799999LL;
    // from_chars stops at the first character it can't use, so the end test refuses "12ab". The
    // range test must come before the arithmetic below, where negating the smallest 64-bit value
    // would overflow.
    if (error != std::errc{} || end != timestamp.data() + timestamp.size() || ms < kMinMs || ms > kMaxMs) {
        engine::log::Error("GetUTCDateTimeFromStampMil: not a time stamp: \"{}\"", timestamp);
        return std::nullopt;
    }
    // Both divisions round down. For ms = -1 they give second -1 and day -1, so secondOfDay is
    // 86399: 1969-12-31 23:59:59. Plain division would give 0 and land in 1970.
    const std::int64_t secondsTotal = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    const std::int64_t days = secondsTotal >= 0 ? secondsTotal / 86400 : -((-secondsTotal + 86399) / 86400);
    const auto secondOfDay = static_cast<int>(secondsTotal - days * 86400);
    CalendarDate date;
    CivilFromDays(days, date.year, date.month, date.day);
    date.hour = secondOfDay / 3600;
    date.minute = secondOfDay % 3600 / 60;
    date.second = secondOfDay % 60;
    return date;
}

CalendarDate DateHelper::GetToday() {
    CalendarDate today = FromDateTime(engine::Clock::ToLocal(NowMicros()));
    today.hour = today.minute = today.second = 0;
    return today;
}

std::string DateHelper::GetDayOfWeekStr(const CalendarDate& date) {
    return std::string(kDayNames[static_cast<std::size_t>(fw::GetDayOfWeek(date))]);
}

int DateHelper::GetDayOfWeekInt(const CalendarDate& date) { return static_cast<int>(fw::GetDayOfWeek(date)) + 1; }

char DateHelper::GetWeekTitle(const CalendarDate& date) {
    return kDayLetters[static_cast<std::size_t>(fw::GetDayOfWeek(date))];
}

std::array<CalendarDate, 7> DateHelper::GetBeforeWeek(const CalendarDate& date) {
    std::array<CalendarDate, 7> days;
    // Offsets run from -6 to 0, so the given date is last.
    for (int i = 0; i < 7; ++i) days[static_cast<std::size_t>(i)] = AddDays(date, i - 6);
    return days;
}

std::array<CalendarDate, 7> DateHelper::GetAfterWeek(const CalendarDate& date) {
    std::array<CalendarDate, 7> days;
    for (int i = 0; i < 7; ++i) days[static_cast<std::size_t>(i)] = AddDays(date, i);
    return days;
}

std::vector<CalendarDate> DateHelper::GetWeekByTimeAndAmount(const CalendarDate& date, int amount) {
    if (amount < 1) {
        const auto week = GetAfterWeek(date);
        return {week.begin(), week.end()};
    }
    // At least seven days, with the given date at index amount - 1: amount 3 gives offsets -2 to
    // 4, amount 10 gives -9 to 0.
    const int count = std::max(amount, 7);
    std::vector<CalendarDate> days;
    days.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) days.push_back(AddDays(date, i + 1 - amount));
    return days;
}

CalendarDate DateHelper::AddDays(const CalendarDate& date, int days) {
    CalendarDate moved = date;
    // The time of day is kept. 2024-02-28 plus 2 days is 2024-03-01; negative counts move
    // backwards.
    CivilFromDays(DaysFromCivil(date.year, date.month, date.day) + days, moved.year, moved.month, moved.day);
    return moved;
}

}  // namespace fw
