/*
 * Runs a transfer on a worker thread and reports its outcome on the main thread. Send creates a
 * Shared block that the request and the worker's job both hold; the job fills it while Poll copies
 * the counters over. Once the finished flag is seen, Poll takes the result and calls Finish, the
 * one step that makes a request done; Abort, a time-out and a missing runtime end there too.
 */
#include "engine/net/http_request.h"

#include <utility>

#include "engine/net/http_workers.h"

namespace engine {

// Written by the transfer thread; the main thread reads `result` and `body` only after it has
// seen `finished` (release/acquire), and the counters at any time.
struct HttpRequest::Shared {
    explicit Shared(HttpRequestOptions options) : transfer(std::move(options)) {}
    HttpTransfer transfer;
    std::atomic<std::int64_t> received{0};
    // -1 means the length is not known; Progress then stays at 0 until the request is done.
    std::atomic<std::int64_t> total{-1};
    std::atomic<long> status{0};
    std::atomic<bool> tooLarge{false};
    std::atomic<bool> finished{false};
    HttpTransferResult result;
    std::string body;
};

HttpRequest::HttpRequest(HttpRequestOptions options, double timeoutSeconds)
    : m_Options(std::move(options)), m_TimeoutSeconds(timeoutSeconds) {}

HttpRequest::~HttpRequest() {
    // The job's own reference keeps Shared alive until the worker lets go of it. Finish is not
    // called, so no listener runs.
    if (m_Shared) m_Shared->transfer.Abort();
}

void HttpRequest::Send() {
    if (m_Sent) return;
    m_Sent = true;
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) {
        Finish("No runtime to send the request");
        return;
    }
    m_StartMicros = runtime->WallClock().NowUtcMicros();
    m_Shared = std::make_shared<Shared>(m_Options);
    std::shared_ptr<Shared> shared = m_Shared;
    runtime->Service<HttpWorkers>().Run(
        [shared] {
            shared->result = shared->transfer.Perform(
                [&](const HttpHead& head) {
                    shared->total.store(head.contentLength);
                    shared->status.store(head.status);
                    return true;
                },
                [&](std::string_view chunk) {
                    // Checked before appending, so the body never grows past the limit; a body of
                    // exactly kMaxBodyBytes is accepted.
                    if (static_cast<std::int64_t>(shared->body.size() + chunk.size()) > kMaxBodyBytes) {
                        shared->tooLarge.store(true);
                        return false;
                    }
                    shared->body.append(chunk);
                    shared->received.store(static_cast<std::int64_t>(shared->body.size()));
                    return true;
                });
            // Must stay the last write: the release makes result and body visible to the thread
            // that reads the flag with acquire.
            shared->finished.store(true, std::memory_order_release);
        },
        [shared] { shared->transfer.Abort(); });
    runtime->Service<HttpWorkers>().Track(weak_from_this());
}

float HttpRequest::Progress() const {
    if (m_Done) return 1.0f;
    if (m_Total <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(m_Received) / static_cast<double>(m_Total));
}

void HttpRequest::Abort() {
    if (m_Done) return;
    if (m_Shared) m_Shared->transfer.Abort();
    // Does not wait for the worker. Poll returns early from now on, so a result that arrives later
    // is ignored.
    Finish("Request aborted");
}

void HttpRequest::OnDone(std::function<void(HttpRequest&)> listener) {
    if (m_Done) {
        if (listener) listener(*this);
        return;
    }
    m_OnDone = std::move(listener);
}

bool HttpRequest::Poll() {
    if (m_Done) return true;
    if (!m_Shared) return false;
    const std::int64_t received = m_Shared->received.load();
    const std::int64_t total = m_Shared->total.load();
    // Compared before the members are overwritten, or no change would ever be seen.
    const bool moved = received != m_Received || total != m_Total;
    m_Received = received;
    m_Total = total;
    m_Head.status = m_Shared->status.load();
    if (m_Shared->finished.load(std::memory_order_acquire)) {
        const HttpTransferResult& r = m_Shared->result;
        m_Head = r.head;
        m_Body = std::move(m_Shared->body);
        // Tested first, so a reply cut off at the limit gets the size message and not the
        // transfer's own error.
        if (m_Shared->tooLarge.load()) {
            Finish("Reply larger than " + std::to_string(kMaxBodyBytes) + " bytes");
        } else if (!r.ok) {
            Finish(r.error.empty() ? "Request failed" : r.error);
        } else if (r.head.status >= 400) {
            Finish(std::to_string(r.head.status) + (r.head.reason.empty() ? "" : " " + r.head.reason));
        } else {
            Finish({});
        }
        return true;
    }
    // Comes after the finished check, so a reply that has already ended is delivered even when it
    // is late. With a limit of 5, a difference of 5,500,000 microseconds is 5.5 seconds and ends
    // the request.
    if (m_TimeoutSeconds > 0) {
        if (Runtime* runtime = Runtime::TryCurrent()) {
            const double elapsed = static_cast<double>(runtime->WallClock().NowUtcMicros() - m_StartMicros) / 1e6;
            if (elapsed > m_TimeoutSeconds) {
                m_Shared->transfer.Abort();
                Finish("Request timeout");
                return true;
            }
        }
    }
    if (moved && m_OnProgress) {
        const auto listener = m_OnProgress;  // the listener may replace itself
        listener(*this);
    }
    // Read again because the progress listener may have called Abort.
    return m_Done;
}

void HttpRequest::Finish(std::string error) {
    m_Done = true;
    m_OnProgress = nullptr;
    m_Error = std::move(error);
    // The done flag and error are set before this call, so the listener sees the final state. The
    // exchange empties the member first, so the listener cannot run a second time.
    if (auto listener = std::exchange(m_OnDone, nullptr)) listener(*this);
}

}  // namespace engine
