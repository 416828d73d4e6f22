#pragma once
// The network transport of the web-request interface (WebRequests): each GET runs as an
// engine::HttpRequest (replies coded gzip or deflate are decoded), its progress and result are
// handed to the WebRequest on the main thread. A WebRequest that nobody holds any more has its
// transfer aborted. The application installs it at start-up. Main thread only.

#include <memory>
#include <vector>

#include "engine/net/http_request.h"
#include "framework/resources/web_request.h"

namespace fw {

class CurlWebTransport final : public IWebTransport {
public:
    void Send(std::shared_ptr<WebRequest> request) override;
    // Transfers in flight.
    std::size_t activeCount() const { return m_Calls.size(); }

private:
    struct Call {
        std::weak_ptr<WebRequest> request;
        std::shared_ptr<engine::HttpRequest> http;
    };
    void Prune();

    std::vector<Call> m_Calls;
};

}  // namespace fw
