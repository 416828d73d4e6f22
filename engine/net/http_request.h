#pragma once
// HttpRequest: a buffered request on the main thread's terms. Send starts the transfer on a thread
// of the runtime's HttpWorkers; each frame the service copies its progress over and, once it has
// ended, fills in the result and calls the done listener, all on the main thread. A request with a
// time-out fails with "Request timeout" when that many seconds have passed on the engine's wall
// clock (the virtual clock in headless runs) without the reply having been read in full.
//
// Create it with std::make_shared: the service keeps a weak reference only, so dropping the last
// owner aborts the transfer and nothing is reported. Main thread only.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/http_transfer.h"

namespace engine {

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    // Largest reply body kept in memory; a longer one fails the request.
    static constexpr std::int64_t kMaxBodyBytes = 256ll * 1024 * 1024;

    // `timeoutSeconds` <= 0: no time-out.
    explicit HttpRequest(HttpRequestOptions options, double timeoutSeconds = 0);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return m_Options.url; }
    const HttpRequestOptions& Options() const { return m_Options; }

    // Starts the transfer (once). Without a runtime the request fails at once.
    void Send();
    bool IsSent() const { return m_Sent; }
    bool IsDone() const { return m_Done; }
    // Done, read in full, and a status below 400 (file addresses have status 0).
    bool Succeeded() const { return m_Done && m_Error.empty(); }
    // The HTTP status, 0 before the reply's head (and for file addresses).
    long ResponseCode() const { return m_Head.status; }
    const HttpHead& Head() const { return m_Head; }
    // Empty until done and after a success; otherwise the reason ("404 Not Found", a network
    // error, "Request timeout", "Request aborted").
    const std::string& Error() const { return m_Error; }
    // The reply body (decoded when the options asked for codings). Kept also for error statuses.
    const std::string& Body() const { return m_Body; }
    std::int64_t BytesReceived() const { return m_Received; }
    // Received over the announced length, 0 while unknown, 1 once done.
    float Progress() const;

    // Ends a request not yet done at once, with the error "Request aborted" (the listener runs).
    void Abort();
    // Called once, on the main thread, when the request is done; at once when it already is.
    void OnDone(std::function<void(HttpRequest&)> listener);
    // Called on the main thread in each frame in which more of the reply has arrived (or its
    // length became known), until the request is done.
    void OnProgress(std::function<void(HttpRequest&)> listener) { m_OnProgress = std::move(listener); }

    // Internal (HttpWorkers): moves the thread's state over; true once done.
    bool Poll();

private:
    struct Shared;
    void Finish(std::string error);

    HttpRequestOptions m_Options;
    double m_TimeoutSeconds = 0;
    std::int64_t m_StartMicros = 0;
    std::shared_ptr<Shared> m_Shared;
    bool m_Sent = false;
    bool m_Done = false;
    HttpHead m_Head;
    std::string m_Error;
    std::string m_Body;
    std::int64_t m_Received = 0;
    std::int64_t m_Total = -1;
    std::function<void(HttpRequest&)> m_OnDone;
    std::function<void(HttpRequest&)> m_OnProgress;
};

}  // namespace engine
