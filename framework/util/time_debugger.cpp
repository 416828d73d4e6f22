/*
 * Measures elapsed time as the difference between two microsecond clock readings, the first kept
 * by StartRecord. Until that call the stored start is 0, so the result is the whole clock value in
 * seconds.
 */
#include "framework/util/time_debugger.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/time/clock.h"
#include "framework/util/log.h"
#include "framework/util/number_text.h"

namespace fw {

std::int64_t TimeDebugger::NowMicros() {
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) return runtime->WallClock().NowUtcMicros();
    return engine::Clock().NowUtcMicros();
}

void TimeDebugger::StartRecord() { m_StartTime = NowMicros(); }

// Subtracting as integers before converting keeps full microsecond precision: a difference of
// 2500000 gives 2.5.
double TimeDebugger::ElapsedSeconds() const { return static_cast<double>(NowMicros() - m_StartTime) / 1e6; }

void TimeDebugger::ShowCostTime(std::string_view tag) const {
    Log::Log_Game(std::string(tag) + " cost:" + ToText(ElapsedSeconds()));
}

}  // namespace fw
