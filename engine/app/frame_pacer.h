#pragma once
// How long a window's frame loop waits after a frame. Until the first picture is drawn, not at all
// (start-up takes several frames, and the window should show something at once). While something moves (the frame was drawn),
// input arrived or a press is held, frames keep the screen's target rate. Otherwise the loop
// rests until the soonest work the runtime knows of (timers, waits, tweens: Runtime::
// SecondsUntilFrameNeeded), at most kMaxRest, and any event (input, work handed over from another
// thread) ends the rest at once. kMaxRest bounds how late code that only polls the clock in an
// update (and no source announces) can be.

namespace engine {

struct FramePause {
    double seconds = 0;       // from the start of the frame that just ran
    bool untilEvent = false;  // an event ends it early
};

struct FrameActivity {
    bool drew = false;
    bool input = false;
    bool pressHeld = false;
    bool paused = false;  // minimised or hidden
    bool shown = true;    // a frame was drawn since the start
};

inline constexpr double kMaxRest = 0.25;
inline constexpr double kPausedFrameTime = 0.1;

inline FramePause NextFramePause(double frameBudget, const FrameActivity& a, double secondsUntilNeeded) {
    if (a.paused) return {kPausedFrameTime, true};
    if (!a.shown) return {0, false};
    if (a.drew || a.input || a.pressHeld) return {frameBudget, false};
    const double rest = secondsUntilNeeded < kMaxRest ? secondsUntilNeeded : kMaxRest;
    if (rest <= frameBudget) return {frameBudget, false};
    return {rest, true};
}

}  // namespace engine
