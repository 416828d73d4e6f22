#pragma once
// A small fixed pool of worker threads (a runtime service). Jobs run in the order they were posted,
// each on one worker. Stopping (the service's destruction) lets running jobs finish and drops the
// queued ones, calling their drop function instead.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {

class ThreadPool : public RuntimeService {
public:
    // Between 2 and 4 workers, depending on the machine.
    explicit ThreadPool(Runtime& runtime);
    ~ThreadPool() override;

    // From any thread. `drop` runs (on the stopping thread) if the job never runs.
    void Post(std::function<void()> job, std::function<void()> drop = {});
    int ThreadCount() const { return static_cast<int>(m_Threads.size()); }
    // Waits until no job is queued or running, at most `timeout`; true when idle. Headless runs
    // call it before each frame, so work handed to the pool is done within the frame it was
    // posted in, however fast the virtual clock runs (their frames stay deterministic).
    bool WaitIdle(std::chrono::milliseconds timeout);

private:
    struct Job {
        std::function<void()> run;
        std::function<void()> drop;
    };
    void Work();

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    int m_Running = 0;
    std::deque<Job> m_Jobs;
    bool m_Stopping = false;
    std::vector<std::thread> m_Threads;
};

}  // namespace engine
