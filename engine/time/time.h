#pragma once
// Frame clocks: scaled and unscaled time and delta (seconds), time scale, the fixed physics step,
// frame count and real time since start-up. One instance lives in the Runtime; the static
// accessors read the current runtime's.

#include <cstdint>

namespace engine {

class FrameTime {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // Frame deltas longer than this are cut to it, so a stall cannot start a burst of physics steps.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float deltaTime = 0;          // scaled, seconds
    float unscaledDeltaTime = 0;  // seconds
    double time = 0;              // scaled seconds since start-up
    double unscaledTime = 0;      // seconds since start-up
    double realtimeSinceStartup = 0;
    double fixedTime = 0;         // scaled time of the last physics step
    float timeScale = 1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;

    // Starts a frame of `unscaledDelta` seconds.
    void BeginFrame(float unscaledDelta, double realtime);
};

// Static access to the current runtime's clocks.
struct Time {
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeSinceStart();  // scaled, as a float (the original's Time.time)
    static double TimeSinceStartPrecise();
    static float UnscaledTime();
    static double RealtimeSinceStartup();
    static float FixedDeltaTime() { return FrameTime::kFixedDeltaTime; }
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::int64_t FrameCount();
};

}  // namespace engine
