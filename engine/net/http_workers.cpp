#include "engine/net/http_workers.h"

#include "engine/net/http_request.h"

#include <thread>

namespace engine {

HttpWorkers::HttpWorkers(Runtime& runtime) : m_Runtime(runtime) {
    // Before routines (order -100), so a routine waiting on a request resumes in the frame it ends.
    m_Hook = m_Runtime.AddPhaseHook(FramePhase::Update, [this] { Step(); }, -150);
}

HttpWorkers::~HttpWorkers() {
    m_Runtime.RemovePhaseHook(m_Hook);
    for (Worker& w : m_Threads) {
        if (!w.finished->load() && w.abort) w.abort();
    }
    for (Worker& w : m_Threads) {
        if (w.thread.joinable()) w.thread.join();
    }
}

void HttpWorkers::Run(std::function<void()> work, std::function<void()> abort) {
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([work = std::move(work), finished] {
        work();
        finished->store(true);
    });
    m_Threads.push_back(Worker{std::move(thread), std::move(abort), std::move(finished)});
}

bool HttpWorkers::WaitIdle(std::chrono::milliseconds timeout) const {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (const Worker& w : m_Threads) {
        while (!w.finished->load()) {
            if (std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    return true;
}

void HttpWorkers::Track(std::weak_ptr<HttpRequest> request) { m_Requests.push_back(std::move(request)); }

void HttpWorkers::Step() {
    // Requests first: a finished request's thread is then joined in the same frame.
    std::vector<std::weak_ptr<HttpRequest>> requests = std::move(m_Requests);
    m_Requests.clear();
    std::vector<std::weak_ptr<HttpRequest>> live;
    for (auto& weak : requests) {
        std::shared_ptr<HttpRequest> request = weak.lock();
        if (!request) continue;  // dropped by its owner: Abort ran in its destructor
        if (!request->Poll()) live.push_back(std::move(weak));
    }
    for (auto& weak : m_Requests) live.push_back(std::move(weak));  // sent during the step
    m_Requests = std::move(live);

    std::erase_if(m_Threads, [](Worker& w) {
        if (!w.finished->load()) return false;
        w.thread.join();
        return true;
    });
}

}  // namespace engine
