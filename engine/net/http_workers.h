#pragma once
// HttpWorkers: the runtime's owner of network threads and of the buffered requests in flight.
// Every thread started here is joined by the service: finished ones on the next frame, running
// ones when the runtime shuts down (after their abort function has been called). Each frame, in
// the Update phase before routines, it moves the progress and results of buffered requests to
// the main thread and ends requests whose time-out has passed on the engine's wall clock.
// Main thread only, except where a member says otherwise.

#include <chrono>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {

class HttpRequest;

class HttpWorkers final : public RuntimeService {
public:
    explicit HttpWorkers(Runtime& runtime);
    ~HttpWorkers() override;

    // Runs `work` on a new thread. `abort` must make `work` return soon; it is called (on the main
    // thread) when the runtime shuts down while `work` still runs.
    void Run(std::function<void()> work, std::function<void()> abort);
    // Threads that have not been joined yet.
    std::size_t ThreadCount() const { return m_Threads.size(); }
    // Waits until every transfer thread has finished its work, at most `timeout`; true when they
    // have. Headless runs call it before each frame (local files come through here too), so a
    // transfer's frame does not depend on how busy the machine is.
    bool WaitIdle(std::chrono::milliseconds timeout) const;

    // Internal: HttpRequest::Send registers itself here for the per-frame step.
    void Track(std::weak_ptr<HttpRequest> request);

private:
    struct Worker {
        std::thread thread;
        std::function<void()> abort;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void Step();

    Runtime& m_Runtime;
    int m_Hook = 0;
    std::vector<Worker> m_Threads;
    std::vector<std::weak_ptr<HttpRequest>> m_Requests;
};

}  // namespace engine
