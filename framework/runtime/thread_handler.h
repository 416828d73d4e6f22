#pragma once
// Thread handlers drive a task loop: ThreadHandler on a worker thread of its own,
// MainThreadHandler (main_thread_handler.h) from the main thread's per-frame hook.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "framework/runtime/auto_reset_event.h"
#include "framework/runtime/task_loop.h"

namespace fw {

class IThreadHandler {
public:
    virtual ~IThreadHandler() = default;
    virtual void PostTask(std::shared_ptr<IThreadTask> task) = 0;
    virtual void PostAction(std::function<void()> action) = 0;
    virtual void Stop() = 0;
};

// A worker thread that runs its loop's actions and tasks, both every pass, and sleeps when a pass
// found nothing to do. An exception in a pass writes "work_thread:" + its message and the loop
// goes on. Stop (also run by the destructor) signals the worker and joins it: the pass under way
// finishes first. Never destroy a handler from its own worker.
class ThreadHandler : public IThreadHandler {
public:
    explicit ThreadHandler(std::string threadName);
    ~ThreadHandler() override;
    ThreadHandler(const ThreadHandler&) = delete;
    ThreadHandler& operator=(const ThreadHandler&) = delete;

    bool isRunning() const { return m_IsRunning.load(); }
    // Stores the flag and wakes the worker, so it checks it.
    void isRunning(bool running);

    // Refused with the warning "Work Thread Not Start." once stopped (the work is dropped).
    void PostTask(std::shared_ptr<IThreadTask> task) override;
    void PostAction(std::function<void()> action) override;
    // From the worker itself (a task stopping its own handler) it only clears the flag; the
    // worker leaves after that pass and the destructor joins it.
    void Stop() override;

    const std::string& threadName() const { return m_ThreadName; }

private:
    void Run();

    std::string m_ThreadName;  // stored only
    TaskLoop m_TaskLoop;
    AutoResetEvent m_ResetEvent;
    std::atomic<bool> m_IsRunning{true};
    std::thread m_Thread;  // last: starts once everything above exists
};

}  // namespace fw
