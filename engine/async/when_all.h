#pragma once
// WhenAll: runs tasks side by side inside the awaiting task's chain (same owner, same end) and
// resumes it once every one has finished. The branches start in order, each running to its first
// wait. An exception of a branch is rethrown after all have finished (the first by order). A
// cancelled wait in any branch ends the whole chain, as in one task.
//
//   co_await WhenAll(std::move(glides));               // std::vector<Task<>>
//   std::vector<int> r = co_await WhenAll(std::move(counts));  // std::vector<Task<int>>

#include <atomic>
#include <coroutine>
#include <vector>

#include "engine/async/task.h"

namespace engine {

namespace detail {

template <class T>
struct JoinAwaiter {
    std::vector<Task<T>>& tasks;
    JoinCounter counter;

    bool await_ready() const noexcept { return tasks.empty(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> parent) {
        RequireTaskPromise<P>();
        counter.parent = parent;
        counter.remaining.store(tasks.size() + 1, std::memory_order_relaxed);
        for (Task<T>& t : tasks) {
            auto h = t.RawHandle();
            if (!h || h.done()) {
                counter.remaining.fetch_sub(1, std::memory_order_acq_rel);
                continue;
            }
            h.promise().context = parent.promise().context;
            h.promise().join = &counter;
            h.resume();
        }
        // Suspend unless every branch has already finished.
        return counter.remaining.fetch_sub(1, std::memory_order_acq_rel) != 1;
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

inline Task<> WhenAll(std::vector<Task<>> tasks) {
    co_await detail::JoinAwaiter<void>{tasks, {}};
    for (Task<>& t : tasks) co_await t;  // rethrows the first failure
}

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    co_await detail::JoinAwaiter<T>{tasks, {}};
    std::vector<T> results;
    results.reserve(tasks.size());
    for (Task<T>& t : tasks) results.push_back(co_await t);
    co_return results;
}

template <class... Rest>
Task<> WhenAll(Task<> first, Rest... rest) {
    std::vector<Task<>> all;
    all.reserve(1 + sizeof...(rest));
    all.push_back(std::move(first));
    (all.push_back(std::move(rest)), ...);
    return WhenAll(std::move(all));
}

}  // namespace engine
