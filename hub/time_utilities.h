#pragma once
// Clock and calendar readings of the hub: the install-day test on the stored install date, epoch
// milliseconds, and the local date and week texts of the saved data's period keys. All read the
// runtime's wall clock (the virtual clock in headless runs) in the local time zone (TZ).

#include <cstdint>
#include <optional>
#include <string>

#include "framework/util/calendar.h"

namespace hub {

struct TimeUtilities {
    TimeUtilities() = delete;

    // The text form of the stored install date (local time).
    static constexpr const char* kInstallDateFormat = "yyyyMMddHHmmss";

    // True while the local date ("yy-MM-dd") equals the install date's; false from the local
    // midnight after the install on, and false when the install date is missing or unreadable.
    static bool IsFirstDay();
    // Whole days (truncated towards zero) from the install date and time to now; 0 when the
    // install date is missing or unreadable.
    static int InstallDays();
    // Milliseconds since 1970-01-01 00:00 UTC.
    static std::int64_t CurrentTimeMillis();
    // The current local date and time.
    static fw::CalendarDate LocalNow();
    // Today's local date, "yyyy-MM-dd".
    static std::string GetTodayDate();
    // The week of the year of the current local date: the week holding 1 January is week 1, weeks
    // start on Monday (so 31 December can be in week 53 or 54).
    static int GetWeekOfYear();

    // The stored install date, parsed; nothing when it is missing or unreadable.
    static std::optional<fw::CalendarDate> InstallDate();
};

}  // namespace hub
