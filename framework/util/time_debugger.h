#pragma once
// The start-up stopwatch: logs, on the Game channel of the log, how long has passed since
// StartRecord. Readings are cumulative. It reads the runtime's wall clock (the virtual clock in
// headless runs), or the system clock when no runtime exists. One owner, one thread.

#include <cstdint>
#include <string_view>

namespace fw {

class TimeDebugger {
public:
    // Stores the current time.
    void StartRecord();
    // Writes tag + " cost:" + the seconds since StartRecord, in the default double text.
    void ShowCostTime(std::string_view tag) const;
    // Seconds since StartRecord.
    double ElapsedSeconds() const;

private:
    static std::int64_t NowMicros();
    std::int64_t m_StartTime = 0;  // microseconds since 1970 UTC
};

}  // namespace fw
