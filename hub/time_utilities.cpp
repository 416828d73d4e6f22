/*
 * Derives day tests, day counts and local date texts from the stored install date and the wall
 * clock. Readings of the present go through CurrentTimeMillis, so they share one clock, and a
 * missing install date travels as an empty optional.
 */
#include "hub/time_utilities.h"

#include "framework/runtime/c_secure_prefs.h"
#include "framework/util/date_helper.h"
#include "hub/constants.h"

namespace hub {

std::optional<fw::CalendarDate> TimeUtilities::InstallDate() {
    const auto text = fw::CSecurePrefs::GetString(Constants::KEY_GAME_APP_INSTALL_DATE, "", Constants::EncryptionPrefs);
    if (!text || text->empty()) return std::nullopt;
    return fw::ParseDate(*text, kInstallDateFormat);
}

bool TimeUtilities::IsFirstDay() {
    const auto installed = InstallDate();
    if (!installed) return false;
    return fw::FormatDate(*installed, "yy-MM-dd") == fw::FormatDate(LocalNow(), "yy-MM-dd");
}

int TimeUtilities::InstallDays() {
    const auto installed = InstallDate();
    if (!installed) return 0;
    constexpr std::int64_t kMillisPerDay = 24LL * 60 * 60 * 1000;
    // Counts full 24-hour spans, not midnights: installed at 23:00 and asked at 01:00, it gives 0
    // although IsFirstDay is already false.
    return static_cast<int>((CurrentTimeMillis() - fw::DateHelper::GetTimeStampMil(*installed)) / kMillisPerDay);
}

std::int64_t TimeUtilities::CurrentTimeMillis() { return fw::DateHelper::GetNowTimeStampMil(); }

fw::CalendarDate TimeUtilities::LocalNow() {
    return fw::DateHelper::GetLocalZoneDateTimeFromStampMil(CurrentTimeMillis());
}

std::string TimeUtilities::GetTodayDate() { return fw::FormatDate(LocalNow(), "yyyy-MM-dd"); }

int TimeUtilities::GetWeekOfYear() { return fw::WeekOfYear(LocalNow(), fw::DayOfWeek::Monday); }

}  // namespace hub
