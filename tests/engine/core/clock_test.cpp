/*
 * Runs a Runtime on virtual time and checks the wall clock, the frame clocks and the conversion to
 * local time. Local results depend on the process-wide TZ variable, so the tests that read them
 * set it before their first conversion.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/runtime.h"

using namespace engine;

namespace {

// Sets TZ for one scope and then restores it, telling an unset variable from an empty one. The old
// value is copied because setenv may invalidate the pointer getenv returned.
struct TzGuard {
    std::string old;
    bool had;
    explicit TzGuard(const char* tz) {
        const char* o = std::getenv("TZ");
        had = o != nullptr;
        if (had) old = o;
        setenv("TZ", tz, 1);
    }
    ~TzGuard() {
        if (had) setenv("TZ", old.c_str(), 1);
        else unsetenv("TZ");
    }
};

TEST(VirtualClock, CrossesLocalMidnightAndAWeekBoundary) {
    TzGuard tz("Europe/Lisbon");
    RuntimeOptions options;
    options.virtualStartMicros = Clock::FromLocal(2024, 12, 29, 23, 59, 59);  // a Sunday
    Runtime rt(options);
    DateTime before = rt.WallClock().LocalNow();
    EXPECT_EQ(before.day, 29);
    EXPECT_EQ(before.dayOfWeek, 0);
    // From 23:59:59 this lands half a second into Monday, day 365 of a leap year.
    rt.Run(1.5);
    DateTime after = rt.WallClock().LocalNow();
    EXPECT_EQ(after.day, 30);
    EXPECT_EQ(after.dayOfWeek, 1);
    EXPECT_EQ(after.hour, 0);
    EXPECT_EQ(after.dayOfYear, 365);
}

TEST(VirtualClock, FrameClocksAndTimeScale) {
    Runtime rt;
    rt.RunFrames(60);
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_NEAR(Time::TimeSinceStart(), 1.0, 1e-4);
    // At scale 0 the scaled clock stays at 1 s while the unscaled and realtime clocks go on to 2
    // s.
    Time::SetTimeScale(0);
    rt.RunFrames(60);
    EXPECT_NEAR(Time::TimeSinceStart(), 1.0, 1e-4);
    EXPECT_NEAR(Time::UnscaledTime(), 2.0, 1e-4);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.0, 1e-4);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
}

TEST(VirtualClock, LocalTimeFollowsTz) {
    TzGuard tz("America/Sao_Paulo");
    // 02:00 UTC at three hours behind is 23:00 on 31 May.
    const std::int64_t t = Clock::FromUtc(2025, 6, 1, 2, 0, 0);
    EXPECT_EQ(Clock::ToLocal(t).day, 31);
    EXPECT_EQ(Clock::UtcOffsetSeconds(t), -3 * 3600);
}

}  // namespace
