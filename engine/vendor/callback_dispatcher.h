#pragma once
// Delivers SDK callbacks, as real SDKs do, never inside the call that caused them:
// - CallbackThread::Caller: callbacks wait until RunPending(), which the stand-ins' Tick calls on
//   the frame loop's thread;
// - CallbackThread::Worker: one worker thread owned by the dispatcher delivers them in order.
// Either way callbacks run one at a time in the order they were posted. A callback that throws is
// logged and dropped. Posting is safe from any thread, callbacks included.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

namespace engine::vendor {

enum class CallbackThread { Caller, Worker };

std::string_view CallbackThreadName(CallbackThread mode);

class CallbackDispatcher {
public:
    explicit CallbackDispatcher(CallbackThread mode);
    ~CallbackDispatcher();
    CallbackDispatcher(const CallbackDispatcher&) = delete;
    CallbackDispatcher& operator=(const CallbackDispatcher&) = delete;

    CallbackThread Mode() const { return m_Mode; }

    void Post(std::function<void()> callback);

    // Caller mode: runs the callbacks posted before this call (ones they post wait for the next
    // call). Worker mode: nothing.
    void RunPending();

    // Returns once every callback posted so far has run, and those they posted too. Caller mode
    // runs them here; worker mode waits for the worker (no sleeping: a condition variable).
    void WaitIdle();

    // Drops the callbacks not yet delivered and ends the worker (waiting for a callback that is
    // running); later posts are dropped. The destructor calls it. Not from inside a callback.
    void Stop();

private:
    static void Run(const std::function<void()>& callback);
    void WorkerLoop();

    const CallbackThread m_Mode;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;  // worker: work arrived or stop
    std::condition_variable m_Idle;  // WaitIdle: queue empty and nothing running
    std::deque<std::function<void()>> m_Queue;
    bool m_Busy = false;
    bool m_Stopped = false;
    std::thread m_Worker;
};

}  // namespace engine::vendor
