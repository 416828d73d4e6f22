#pragma once
// Runs zero-length frames (the virtual wall clock stands still) until a condition holds or a
// real-time bound passes; for tests that wait on other threads.

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/runtime.h"

namespace tovex_test {

// Runs `frame` until `done` holds or `realSeconds` of real time pass, yielding between frames;
// answers whether `done` holds at the end.
template <class Frame, class Done>
bool PumpFramesUntil(Frame&& frame, Done&& done, double realSeconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        frame();
        std::this_thread::yield();
    }
    return done();
}

inline bool PumpUntil(engine::Runtime& runtime, const std::function<bool()>& done, double realSeconds = 10) {
    return PumpFramesUntil(
        [&runtime] {
            runtime.Step(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        done, realSeconds);
}

// Runs zero-length frames for that long in real time (lets other threads do what they would do).
inline void PumpFor(engine::Runtime& runtime, double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (std::chrono::steady_clock::now() < end) {
        runtime.Step(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace tovex_test
