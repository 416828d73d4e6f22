#pragma once
// TaskCompletionSource<T>: a result set once, by code, that tasks await. Every task awaiting it
// resumes when the result is set (in the order they began to wait, synchronously inside the
// setting call on the main thread, or in the next Update pass when set from another thread) and
// gets a copy of the value; one set with an exception rethrows it in each; a cancelled source ends
// its waiting tasks silently. Tasks awaiting a source that is already set continue at once.
// Copies share one state.

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/async/task_scheduler.h"

namespace engine {

namespace detail {

struct Unit {};

template <class T>
struct SourceState {
    using Value = std::conditional_t<std::is_void_v<T>, Unit, T>;
    std::mutex mutex;
    bool done = false;
    bool cancelled = false;
    std::optional<Value> value;
    std::exception_ptr error;
    std::vector<std::weak_ptr<Waiter>> waiters;
};

template <class T>
struct SourceAwaiter {
    std::shared_ptr<SourceState<T>> state;
    CancellationToken token;

    bool await_ready() const noexcept {
        std::lock_guard lock(state->mutex);
        return state->done && !state->cancelled;
    }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        RequireTaskPromise<P>();
        auto w = std::make_shared<Waiter>();
        w->context = h.promise().context;
        w->handle = h;
        w->token = token;
        w->kind = WaitKind::Signal;
        TaskScheduler* s = w->context->scheduler;
        bool cancelled = false;
        {
            std::lock_guard lock(state->mutex);
            if (state->done && !state->cancelled) return false;
            cancelled = state->done;
            if (!cancelled) state->waiters.push_back(w);
        }
        std::shared_ptr<Waiter> keep = w;
        s->Park(std::move(w));
        if (cancelled) s->Signal(keep, true);
        return true;
    }
    T await_resume() {
        std::lock_guard lock(state->mutex);
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return *state->value;
    }
};

}  // namespace detail

template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : m_State(std::make_shared<detail::SourceState<T>>()) {}

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    bool TrySetResult(U value) {
        return Finish([&](detail::SourceState<T>& s) { s.value.emplace(std::move(value)); });
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    bool TrySetResult() {
        return Finish([](detail::SourceState<T>& s) { s.value.emplace(); });
    }
    bool TrySetException(std::exception_ptr error) {
        return Finish([&](detail::SourceState<T>& s) { s.error = std::move(error); });
    }
    bool TrySetCanceled() {
        return Finish([](detail::SourceState<T>& s) { s.cancelled = true; });
    }
    bool IsCompleted() const {
        std::lock_guard lock(m_State->mutex);
        return m_State->done;
    }

    // Awaitable (co_await source.Wait(token)); the token ends the waiting task when cancelled.
    detail::SourceAwaiter<T> Wait(CancellationToken token = {}) const { return {m_State, std::move(token)}; }
    // The same as a task, for WhenAll.
    Task<T> GetTask(CancellationToken token = {}) const { return AsTask(m_State, std::move(token)); }

private:
    static Task<T> AsTask(std::shared_ptr<detail::SourceState<T>> state, CancellationToken token) {
        co_return co_await detail::SourceAwaiter<T>{std::move(state), std::move(token)};
    }

    template <class F>
    bool Finish(F&& set) {
        std::vector<std::weak_ptr<detail::Waiter>> waiters;
        bool cancel = false;
        {
            std::lock_guard lock(m_State->mutex);
            if (m_State->done) return false;
            m_State->done = true;
            set(*m_State);
            cancel = m_State->cancelled;
            waiters.swap(m_State->waiters);
        }
        for (auto& weak : waiters) {
            if (auto w = weak.lock()) w->context->scheduler->Signal(w, cancel);
        }
        return true;
    }

    std::shared_ptr<detail::SourceState<T>> m_State;
};

}  // namespace engine
