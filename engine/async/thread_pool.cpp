/*
 * Workers share one queue under m_Mutex: Post appends and wakes one worker, Work takes the front
 * job and runs it unlocked. m_Running is raised in the same locked step that takes a job, so
 * WaitIdle cannot see an empty queue while that job is still to run.
 */
#include "engine/async/thread_pool.h"

#include <algorithm>

#include "engine/async/task_scheduler.h"
#include "engine/core/log.h"

namespace engine {

ThreadPool::ThreadPool(Runtime& runtime) {
    // Tasks come back through the scheduler: make it first so that it is destroyed after the pool.
    runtime.Service<TaskScheduler>();
    const unsigned hw = std::thread::hardware_concurrency();
    // 8 hardware threads give 7, clamped to 4; an unknown count (0) gives 2.
    const unsigned count = std::clamp(hw > 1 ? hw - 1 : 2u, 2u, 4u);
    for (unsigned i = 0; i < count; ++i) m_Threads.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
    std::deque<Job> dropped;
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
        dropped.swap(m_Jobs);
    }
    m_Wake.notify_all();
    for (auto& t : m_Threads) t.join();
    // Runs after the join and outside the lock, so a drop function may call Post; m_Stopping then
    // makes that Post drop its own job at once.
    for (auto& job : dropped) {
        if (job.drop) job.drop();
    }
}

void ThreadPool::Post(std::function<void()> job, std::function<void()> drop) {
    {
        std::lock_guard lock(m_Mutex);
        if (!m_Stopping) {
            m_Jobs.push_back({std::move(job), std::move(drop)});
            m_Wake.notify_one();
            return;
        }
    }
    if (drop) drop();
}

void ThreadPool::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
            if (m_Stopping) return;
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
            ++m_Running;
        }
        try {
            job.run();
        } catch (const std::exception& e) {
            log::Error("Exception in a pool job: {}", e.what());
        } catch (...) {
            log::Error("Exception in a pool job: unknown exception");
        }
        // Frees what the job captured before it counts as finished, so those destructors have run
        // by the time WaitIdle returns.
        job = {};
        std::lock_guard lock(m_Mutex);
        if (--m_Running == 0 && m_Jobs.empty()) m_Idle.notify_all();
    }
}

bool ThreadPool::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_Mutex);
    return m_Idle.wait_for(lock, timeout, [this] { return m_Stopping || (m_Jobs.empty() && m_Running == 0); });
}

}  // namespace engine
