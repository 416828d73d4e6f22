/*
 * Starts a coroutine on the given behaviour that yields frame by frame until its due time, then
 * invokes the callback.
 */
#include "framework/util/call_with_delay.h"

#include "engine/time/time.h"

namespace fw::CustomExtensions {

namespace {

// Parameters are taken by value so that the coroutine frame holds its own copies across
// suspensions.
engine::Routine DelayedCall(float delay, std::function<void()> call) {
    if (delay <= 0) {
        co_await engine::Wait::Frame();
    } else {
        const double due = engine::Time::TimeSinceStartPrecise() + delay;
        while (engine::Time::TimeSinceStartPrecise() < due) {
            co_await engine::Wait::Frame();
        }
    }
    if (call) {
        call();
    }
}

}  // namespace

engine::RoutineHandle CallWithDelay(engine::Behaviour& obj, float delay, std::function<void()> call) {
    return engine::StartRoutine(obj, DelayedCall(delay, std::move(call)));
}

}  // namespace fw::CustomExtensions
