#pragma once
// The runtime service that owns started tasks and resumes their waits in the Update phase of the
// frame (an Update hook at order -50: after the routines, before the tweens).
//
// Each frame it first takes in the waits and signals that other threads handed over, then walks
// the suspended waits in the order they began: a wait whose task's owner was freed, or whose token
// is cancelled, ends its task silently; a ready one resumes its task. Time waits count the frame
// deltas of the frames after the one they began in. Tasks started or suspended during the walk are
// looked at from the next frame on.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/async/task_context.h"
#include "engine/core/runtime.h"

namespace engine {

class TaskScheduler : public RuntimeService {
public:
    explicit TaskScheduler(Runtime& runtime);
    ~TaskScheduler() override;

    // Receives every exception that leaves a started task, on the thread where the task ended.
    // The default logs "Exception in task: <what>" as an error. An empty function restores it.
    void SetFailureHandler(std::function<void(std::exception_ptr)> handler);

    // Started tasks that have not ended.
    int ActiveTaskCount() const;
    // Unscaled seconds until a suspended wait may be ready: the soonest time wait, 0 for waits that
    // look every frame (frame counts, conditions) or work handed over from other threads, infinity
    // when every task waits for a signal or nothing waits.
    double SecondsUntilDue();
    bool IsMainThread() const { return std::this_thread::get_id() == m_MainThread; }
    Runtime& GetRuntime() const { return m_Runtime; }

    // ---- internal: used by Task and the waits ----
    void Start(std::coroutine_handle<> root, std::shared_ptr<detail::TaskContext> context);
    // Records a suspended wait; from any thread (waits from other threads are taken in next frame).
    void Park(std::shared_ptr<detail::Waiter> waiter);
    // Resumes a signalled wait (or ends its task when `cancel`); from any thread (other threads'
    // signals are delivered next frame).
    void Signal(const std::shared_ptr<detail::Waiter>& waiter, bool cancel);
    void ReportFailure(std::exception_ptr error);
    std::shared_ptr<detail::TaskContext> NewContext();

private:
    void Pass();
    void Drain();
    void Resume(detail::TaskContext& context, std::coroutine_handle<> handle);
    void End(detail::TaskContext& context);
    void Settle(detail::TaskContext& context);
    void Compact();

    Runtime& m_Runtime;
    std::thread::id m_MainThread;
    std::vector<std::shared_ptr<detail::TaskContext>> m_Roots;
    std::vector<std::shared_ptr<detail::Waiter>> m_Waiters;
    std::mutex m_IncomingMutex;
    std::vector<std::shared_ptr<detail::Waiter>> m_Incoming;
    std::vector<std::pair<std::shared_ptr<detail::Waiter>, bool>> m_IncomingSignals;
    std::mutex m_FailureMutex;
    std::function<void(std::exception_ptr)> m_FailureHandler;
    int m_Hook = 0;
    int m_WakeSource = 0;
    int m_Depth = 0;  // passes and starts in progress; lists are compacted at 0
    bool m_Dirty = false;
};

}  // namespace engine
