#pragma once
// Awaitable waits for tasks (co_await inside a Task only). Each ends its task silently when its
// token is cancelled or the task's owner is freed, checked once a frame and again before resuming.
//
//   co_await Delay(0.5f, token);        // 0.5 s of scaled time (follows the time scale)
//   co_await DelayUnscaled(1);          // 1 s of unscaled time
//   co_await NextFrame();               // the next frame's Update phase
//   co_await DelayFrames(20);
//   co_await WaitUntil([&] { return ready; });
//   co_await SwitchToThreadPool();      // the code below runs on a pool thread ...
//   co_await SwitchToMainThread();      // ... and this resumes on the main thread next frame
//   co_await AwaitOperation(load);      // an engine AsyncOperation
//
// Time waits count the deltas of the frames after the one they begin in: Delay(0.1f) begun in
// frame N resumes in the first frame at which at least 0.1 s of scaled time has passed since the
// end of frame N (frame N + 6 at 60 frames a second). Delay(0) resumes next frame.

#include <coroutine>
#include <functional>
#include <memory>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/async/task_scheduler.h"
#include "engine/routines/async_operation.h"

namespace engine {

namespace detail {

// Waits driven by the scheduler's frame walk.
struct FrameWaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::int64_t frames = 0;
    std::function<bool()> condition;
    CancellationToken token;

    bool await_ready() const noexcept { return kind == WaitKind::Frames && frames <= 0; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        RequireTaskPromise<P>();
        TaskScheduler* s = h.promise().context->scheduler;
        if (kind == WaitKind::MainThread && s->IsMainThread()) return false;
        auto w = std::make_shared<Waiter>();
        w->context = h.promise().context;
        w->handle = h;
        w->token = std::move(token);
        w->kind = kind;
        w->seconds = seconds;
        w->frames = frames;
        w->condition = std::move(condition);
        s->Park(std::move(w));  // last use of this awaiter: the task may resume from here on
        return true;
    }
    void await_resume() const noexcept {}
};

struct ThreadPoolAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        RequireTaskPromise<P>();
        if (!h.promise().context->scheduler->IsMainThread()) return false;  // already off it: stay
        Post(h.promise().context, h);
        return true;
    }
    void await_resume() const noexcept {}
    static void Post(const std::shared_ptr<TaskContext>& context, std::coroutine_handle<> h);
};

struct OperationAwaiter {
    std::shared_ptr<AsyncOperation> operation;
    CancellationToken token;
    bool await_ready() const noexcept { return !operation || operation->IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        RequireTaskPromise<P>();
        auto w = std::make_shared<Waiter>();
        w->context = h.promise().context;
        w->handle = h;
        w->token = std::move(token);
        w->kind = WaitKind::Signal;
        Register(std::move(w), operation);
    }
    void await_resume() const noexcept {}
    static void Register(std::shared_ptr<Waiter> w, const std::shared_ptr<AsyncOperation>& op);
};

}  // namespace detail

// `seconds` of scaled time (follows the time scale).
inline detail::FrameWaitAwaiter Delay(float seconds, CancellationToken token = {}) {
    return {detail::WaitKind::ScaledTime, seconds, 0, {}, std::move(token)};
}
// `seconds` of unscaled time (ignores the time scale).
inline detail::FrameWaitAwaiter DelayUnscaled(float seconds, CancellationToken token = {}) {
    return {detail::WaitKind::UnscaledTime, seconds, 0, {}, std::move(token)};
}
// `frames` frames later (0: at once).
inline detail::FrameWaitAwaiter DelayFrames(int frames, CancellationToken token = {}) {
    return {detail::WaitKind::Frames, 0, frames, {}, std::move(token)};
}
inline detail::FrameWaitAwaiter NextFrame(CancellationToken token = {}) { return DelayFrames(1, std::move(token)); }
// Checked once a frame, from the next frame on, until `condition` returns true. An exception from
// it ends the task and goes to the failure handler.
inline detail::FrameWaitAwaiter WaitUntil(std::function<bool()> condition, CancellationToken token = {}) {
    return {detail::WaitKind::Condition, 0, 0, std::move(condition), std::move(token)};
}
inline detail::FrameWaitAwaiter WaitWhile(std::function<bool()> condition, CancellationToken token = {}) {
    return WaitUntil([c = std::move(condition)] { return !c(); }, std::move(token));
}
// Continues on a thread of the runtime's ThreadPool (at once when already off the main thread).
// Code running there must touch only what it owns; the owner and tokens are checked again when the
// task comes back.
inline detail::ThreadPoolAwaiter SwitchToThreadPool() { return {}; }
// Continues on the main thread: at once when already there, else in the next Update pass.
inline detail::FrameWaitAwaiter SwitchToMainThread(CancellationToken token = {}) {
    return {detail::WaitKind::MainThread, 0, 0, {}, std::move(token)};
}
// Until `operation` is done (at once when it already is, or is null).
inline detail::OperationAwaiter AwaitOperation(std::shared_ptr<AsyncOperation> operation, CancellationToken token = {}) {
    return {std::move(operation), std::move(token)};
}

}  // namespace engine
