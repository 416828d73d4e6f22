/*
 * Reads the wall clock and converts between UTC microseconds and calendar fields. NowUtcMicros
 * returns the virtual instant once SetVirtualNow has been called, and the system clock before
 * that. The conversions are static and use the C library, splitting an instant into whole seconds
 * and milliseconds with floor division so that times before 1970 also come out right.
 */
#include "engine/time/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

DateTime FromTm(const std::tm& t, int ms) {
    DateTime d;
    d.year = t.tm_year + 1900;
    d.month = t.tm_mon + 1;
    d.day = t.tm_mday;
    d.hour = t.tm_hour;
    d.minute = t.tm_min;
    d.second = t.tm_sec;
    d.millisecond = ms;
    d.dayOfWeek = t.tm_wday;
    d.dayOfYear = t.tm_yday + 1;
    return d;
}

std::tm MakeTm(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// Rounds toward negative infinity where plain division rounds toward zero: -1 over 1000000 gives
// -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::int64_t Clock::NowUtcMicros() const {
    if (m_Virtual) return m_VirtualMicros;
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::SetVirtualNow(std::int64_t utcMicros) {
    m_Virtual = true;
    m_VirtualMicros = utcMicros;
    m_VirtualFraction = 0;
}

void Clock::AdvanceVirtual(double seconds) {
    if (!m_Virtual) return;
    const double micros = seconds * 1e6 + m_VirtualFraction;
    // Whole microseconds go to the integer clock and the rest, from 0 up to 1, waits for the next
    // advance: two steps of 1.5 microseconds add 1, then 2.
    const double whole = std::floor(micros);
    m_VirtualMicros += static_cast<std::int64_t>(whole);
    m_VirtualFraction = micros - whole;
}

DateTime Clock::ToLocal(std::int64_t utcMicros) {
    // localtime_r need not reread TZ itself, so a changed zone is picked up here first.
    tzset();
    const std::time_t secs = static_cast<std::time_t>(FloorDiv(utcMicros, 1000000));
    std::tm t{};
    localtime_r(&secs, &t);
    // For -1 microsecond this is -1 + 1000 = 999 ms, matching second 59 of the previous minute.
    return FromTm(t, static_cast<int>(FloorDiv(utcMicros, 1000) - FloorDiv(utcMicros, 1000000) * 1000));
}

DateTime Clock::ToUtc(std::int64_t utcMicros) {
    const std::time_t secs = static_cast<std::time_t>(FloorDiv(utcMicros, 1000000));
    std::tm t{};
    gmtime_r(&secs, &t);
    return FromTm(t, static_cast<int>(FloorDiv(utcMicros, 1000) - FloorDiv(utcMicros, 1000000) * 1000));
}

int Clock::UtcOffsetSeconds(std::int64_t utcMicros) {
    tzset();
    const std::time_t secs = static_cast<std::time_t>(FloorDiv(utcMicros, 1000000));
    std::tm t{};
    localtime_r(&secs, &t);
    return static_cast<int>(t.tm_gmtoff);
}

std::int64_t Clock::FromLocal(int year, int month, int day, int hour, int minute, int second) {
    tzset();
    std::tm t = MakeTm(year, month, day, hour, minute, second);
    // A negative flag makes mktime work out whether daylight saving applies on that date.
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t)) * 1000000;
}

std::int64_t Clock::FromUtc(int year, int month, int day, int hour, int minute, int second) {
    std::tm t = MakeTm(year, month, day, hour, minute, second);
    return static_cast<std::int64_t>(timegm(&t)) * 1000000;
}

}  // namespace engine
