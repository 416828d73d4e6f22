#pragma once
// Internal state shared by a started task and every task it awaits (its "chain"), and the record of
// one suspended wait. Used by Task, the waits and TaskScheduler; not for game code.

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/async/cancellation.h"
#include "engine/core/ref.h"

namespace engine {

class TaskScheduler;

namespace detail {

struct TaskContext {
    TaskScheduler* scheduler = nullptr;
    // Frame of the started (outermost) task. Destroying it destroys every frame of the chain. Only the
    // scheduler destroys it, on the main thread, once nothing runs inside the chain.
    std::coroutine_handle<> root;
    Ref<Object> owner;  // main thread only
    bool bound = false;  // ends when `owner` is freed
    bool ended = false;  // cancelled: never resumed again (main thread)
    int running = 0;     // main-thread resumptions in progress
    std::atomic<int> offMain{0};        // pool jobs holding a frame of the chain
    std::atomic<bool> finished{false};  // the root returned

    bool OwnerGone() const { return bound && !owner.IsAlive(); }
};

enum class WaitKind : std::uint8_t { ScaledTime, UnscaledTime, Frames, Condition, MainThread, Signal };

// One suspended co_await. Shared by the scheduler's list and whatever signals it.
struct Waiter {
    std::shared_ptr<TaskContext> context;
    std::coroutine_handle<> handle;
    CancellationToken token;
    WaitKind kind = WaitKind::Frames;
    double seconds = 0;        // time waits: seconds to wait
    double elapsed = 0;        // time waits: seconds counted so far
    std::int64_t frames = 0;   // frame waits: frames to wait
    std::int64_t parkedFrame = 0;
    std::function<bool()> condition;
    bool done = false;  // resumed or dropped (main thread)
};

}  // namespace detail
}  // namespace engine
