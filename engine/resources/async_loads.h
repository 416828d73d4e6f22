#pragma once
// Background loads: `work` runs on a worker thread and must touch nothing but what it captured
// (files, archives that lock their own reads, decoders); `finish` then runs on the main thread
// with its result, in the Update phase of the first frame after the work is done. Without a
// runtime both run at once, on the calling thread.
//
// A job outlives nothing: the runtime's AsyncLoads service owns every pending job and, when the
// runtime shuts down, waits for running work and drops the finishes that never ran.

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {

class AsyncLoads final : public RuntimeService {
public:
    explicit AsyncLoads(Runtime& runtime);
    ~AsyncLoads() override;

    template <class T>
    void Start(std::function<T()> work, std::function<void(T)> finish);
    std::size_t Pending() const { return m_Jobs.size(); }
    // Waits until the work of every pending job is done, at most `timeout`; true when it is.
    // Headless runs call it before each frame, so a load's frame does not depend on how busy the
    // machine is.
    bool WaitIdle(std::chrono::milliseconds timeout) const;

private:
    struct Job {
        std::function<bool()> poll;  // runs the finish once the work is done; true then
        std::function<bool(std::chrono::steady_clock::time_point)> waitUntil;  // true when the work is done
    };
    void Poll();

    Runtime& m_Runtime;
    int m_Hook = 0;
    std::vector<Job> m_Jobs;
};

template <class T>
void AsyncLoads::Start(std::function<T()> work, std::function<void(T)> finish) {
    auto result = std::make_shared<std::future<T>>(std::async(std::launch::async, std::move(work)));
    m_Jobs.push_back({[result, finish = std::move(finish)]() {
                          if (result->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
                          finish(result->get());
                          return true;
                      },
                      [result](std::chrono::steady_clock::time_point until) {
                          return result->wait_until(until) == std::future_status::ready;
                      }});
}

// Starts `work` through the current runtime's AsyncLoads, or runs both steps at once without one.
template <class T>
void RunInBackground(std::function<T()> work, std::function<void(T)> finish) {
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->Service<AsyncLoads>().Start<T>(std::move(work), std::move(finish));
    else finish(work());
}

}  // namespace engine
