/*
 * Shares one job's parts between the calling thread and a fixed set of workers. Run publishes the
 * job under the mutex and wakes the workers; everyone then claims part numbers from one atomic
 * counter, and the last worker to finish releases the caller.
 */
#include "engine/render/band_workers.h"

namespace engine {

BandWorkers::BandWorkers(int threads) {
    for (int i = 0; i < threads; ++i) m_Threads.emplace_back([this, i] { Work(i + 1); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    for (std::thread& t : m_Threads) t.join();
}

void BandWorkers::TakeParts(int slot) {
    for (int part = m_Next.fetch_add(1, std::memory_order_relaxed); part < m_Count;
         part = m_Next.fetch_add(1, std::memory_order_relaxed)) {
        (*m_Job)(part, slot);
    }
}

void BandWorkers::Run(int count, const Job& job) {
    if (count <= 0) return;
    if (m_Threads.empty() || count == 1) {
        for (int part = 0; part < count; ++part) job(part, 0);
        return;
    }
    {
        std::lock_guard lock(m_Mutex);
        m_Job = &job;
        m_Count = count;
        m_Next.store(0, std::memory_order_relaxed);
        // Every worker counts as busy, even one that will find no part left, so Run cannot return
        // while a late one still reads m_Job.
        m_Busy = static_cast<int>(m_Threads.size());
        ++m_Generation;
    }
    m_Wake.notify_all();
    TakeParts(0);
    std::unique_lock lock(m_Mutex);
    m_Done.wait(lock, [this] { return m_Busy == 0; });
    m_Job = nullptr;
}

void BandWorkers::Work(int slot) {
    std::uint64_t seen = 0;
    std::unique_lock lock(m_Mutex);
    while (true) {
        // Comparing generations catches a run published before this worker began to wait.
        m_Wake.wait(lock, [&] { return m_Stopping || m_Generation != seen; });
        if (m_Stopping) return;
        seen = m_Generation;
        lock.unlock();
        TakeParts(slot);
        lock.lock();
        if (--m_Busy == 0) m_Done.notify_one();
    }
}

}  // namespace engine
