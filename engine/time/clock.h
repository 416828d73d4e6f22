#pragma once
// The wall clock and the local calendar. Real runs read the system clock; headless runs use a
// virtual clock that the frame loop advances by the frame time, so a test can set any instant and
// cross midnight or a week boundary. The time zone comes from TZ (as the C library reads it).

#include <cstdint>

namespace engine {

// A calendar reading. month 1-12, day 1-31, dayOfWeek 0 = Sunday, dayOfYear 1-366.
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 4;
    int dayOfYear = 1;
    bool operator==(const DateTime&) const = default;
};

class Clock {
public:
    // Microseconds since 1970-01-01 00:00 UTC.
    std::int64_t NowUtcMicros() const;
    DateTime LocalNow() const { return ToLocal(NowUtcMicros()); }
    DateTime UtcNow() const { return ToUtc(NowUtcMicros()); }

    bool IsVirtual() const { return m_Virtual; }
    // Switches to the virtual clock standing at the given instant.
    void SetVirtualNow(std::int64_t utcMicros);
    // Moves the virtual clock on (no effect on the real clock).
    void AdvanceVirtual(double seconds);

    static DateTime ToLocal(std::int64_t utcMicros);
    static DateTime ToUtc(std::int64_t utcMicros);
    // Offset of local time from UTC at that instant, in seconds.
    static int UtcOffsetSeconds(std::int64_t utcMicros);
    // The UTC instant of a local calendar time (the first one, where clocks go back).
    static std::int64_t FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static std::int64_t FromUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

private:
    bool m_Virtual = false;
    std::int64_t m_VirtualMicros = 0;
    double m_VirtualFraction = 0;  // sub-microsecond remainder of advances
};

}  // namespace engine
