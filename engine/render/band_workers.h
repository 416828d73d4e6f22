#pragma once
// BandWorkers: a few threads that share one job's parts with the calling thread. Run(count, job)
// calls job(part, slot) for every part in [0, count), each part once, on the caller (slot 0) and
// the workers (slots 1..Threads()), and returns when every call has. Parts are taken in order
// as threads come free, so uneven parts even out. Between runs the workers sleep (no wake-ups).
// One caller at a time.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandWorkers {
public:
    using Job = std::function<void(int part, int slot)>;

    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // Worker threads besides the caller.
    int Threads() const { return static_cast<int>(m_Threads.size()); }
    void Run(int count, const Job& job);

private:
    void Work(int slot);
    void TakeParts(int slot);

    std::mutex m_Mutex;
    std::condition_variable m_Wake, m_Done;
    const Job* m_Job = nullptr;
    int m_Count = 0;
    std::atomic<int> m_Next{0};
    int m_Busy = 0;
    std::uint64_t m_Generation = 0;
    bool m_Stopping = false;
    std::vector<std::thread> m_Threads;
};

}  // namespace engine
