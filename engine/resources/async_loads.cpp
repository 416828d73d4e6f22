#include "engine/resources/async_loads.h"

#include <exception>

#include "engine/core/log.h"

namespace engine {

AsyncLoads::AsyncLoads(Runtime& runtime) : m_Runtime(runtime) {
    // Before routines (order -100), so a routine waiting on a load resumes in the frame it ends.
    m_Hook = m_Runtime.AddPhaseHook(FramePhase::Update, [this] { Poll(); }, -200);
}

AsyncLoads::~AsyncLoads() {
    m_Runtime.RemovePhaseHook(m_Hook);
    // Each job's future waits for its worker as it is destroyed.
    m_Jobs.clear();
}

bool AsyncLoads::WaitIdle(std::chrono::milliseconds timeout) const {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (const Job& job : m_Jobs) {
        if (!job.waitUntil(until)) return false;
    }
    return true;
}

void AsyncLoads::Poll() {
    // A finish may start further loads; those are polled from the next frame on.
    std::vector<Job> jobs = std::move(m_Jobs);
    m_Jobs.clear();
    std::vector<Job> waiting;
    for (Job& job : jobs) {
        bool done = true;
        try {
            done = job.poll();
        } catch (const std::exception& e) {
            log::Error("A background load failed: {}", e.what());
        }
        if (!done) waiting.push_back(std::move(job));
    }
    for (Job& job : m_Jobs) waiting.push_back(std::move(job));
    m_Jobs = std::move(waiting);
}

}  // namespace engine
