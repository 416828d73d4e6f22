#pragma once
// A queue through which any thread hands actions to one consumer thread. The consumer's
// RunQueued runs everything queued before it took the batch, in queue order, outside the lock,
// so an action may queue further actions (they wait for the next RunQueued). Each action runs in
// its own guard: one that throws writes one error line and the rest of the batch still runs.
// Empty actions are skipped. With nothing queued RunQueued takes no lock (a flag seen late only
// delays the batch by one call).
//
// `Mutex` is std::mutex in the program; tests substitute a counting one.

#include <atomic>
#include <functional>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/runtime/guarded_call.h"

namespace fw {

template <class Mutex = std::mutex>
class BasicActionQueue {
public:
    using Action = std::function<void()>;

    // Callable from any thread.
    void Push(Action action) {
        const std::lock_guard lock(m_Lock);
        m_Actions.push_back(std::move(action));
        m_Empty.store(false, std::memory_order_release);
    }

    // Consumer thread only. `errorPrefix` starts the error line of an action that throws.
    void RunQueued(std::string_view errorPrefix) {
        if (m_Empty.load(std::memory_order_acquire)) {
            return;
        }
        {
            const std::lock_guard lock(m_Lock);
            m_RunTemp.clear();
            std::swap(m_RunTemp, m_Actions);  // both keep their capacity: no allocation per batch
            m_Empty.store(true, std::memory_order_release);
        }
        for (Action& action : m_RunTemp) {
            if (action) {
                GuardedCall(errorPrefix, action);
            }
        }
        m_RunTemp.clear();
    }

private:
    Mutex m_Lock;
    std::vector<Action> m_Actions;  // guarded by m_Lock
    std::vector<Action> m_RunTemp;  // consumer thread only
    std::atomic<bool> m_Empty{true};
};

using ActionQueue = BasicActionQueue<>;

}  // namespace fw
