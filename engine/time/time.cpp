/*
 * Advances the frame clocks once a frame and exposes the current runtime's clocks through static
 * accessors. BeginFrame stores the deltas and adds them to the running totals that the accessors
 * read.
 */
#include "engine/time/time.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {

void FrameTime::BeginFrame(float unscaledDelta, double realtime) {
    unscaledDelta = std::clamp(unscaledDelta, 0.0f, kMaximumDeltaTime);
    unscaledDeltaTime = unscaledDelta;
    deltaTime = unscaledDelta * timeScale;
    // The total takes the clamped delta, so after a long stall it falls behind
    // realtimeSinceStartup.
    unscaledTime += unscaledDelta;
    time += deltaTime;
    realtimeSinceStartup = realtime;
    ++frameCount;
}

// Inside a physics step the delta is the fixed one, scaled: 0.01 at a time scale of 0.5.
float Time::DeltaTime() { return Runtime::Current().Clocks().inFixedStep ? FrameTime::kFixedDeltaTime * Runtime::Current().Clocks().timeScale : Runtime::Current().Clocks().deltaTime; }
float Time::UnscaledDeltaTime() { return Runtime::Current().Clocks().unscaledDeltaTime; }
float Time::TimeSinceStart() { return static_cast<float>(Runtime::Current().Clocks().time); }
double Time::TimeSinceStartPrecise() { return Runtime::Current().Clocks().time; }
float Time::UnscaledTime() { return static_cast<float>(Runtime::Current().Clocks().unscaledTime); }
double Time::RealtimeSinceStartup() { return Runtime::Current().RealtimeNow(); }
float Time::TimeScale() { return Runtime::Current().Clocks().timeScale; }
// Negative scales become 0, and the frame's stored deltaTime keeps its value until the next
// BeginFrame.
void Time::SetTimeScale(float scale) { Runtime::Current().Clocks().timeScale = std::max(0.0f, scale); }
std::int64_t Time::FrameCount() { return Runtime::Current().Clocks().frameCount; }

}  // namespace engine
