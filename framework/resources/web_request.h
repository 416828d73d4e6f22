#pragma once
// A small web-request interface for the download resource kinds. A transport sends a GET for an
// address ("http://", "https://" or "file://") and completes the request later on the main
// thread with the response bytes or an error text. Tests install a fake; the network transport
// is installed by the application. Without a transport every request fails at once.

#include <memory>
#include <string>

#include "engine/routines/async_operation.h"

namespace fw {

class WebRequest final : public engine::AsyncOperation {
public:
    explicit WebRequest(std::string url) : m_Url(std::move(url)) {}

    const std::string& url() const { return m_Url; }
    // Empty while running and after a success.
    const std::string& error() const { return m_Error; }
    const std::string& bytes() const { return m_Bytes; }

    void Succeed(std::string bytes) {
        m_Bytes = std::move(bytes);
        Complete();
    }
    void Fail(std::string error) {
        m_Error = error.empty() ? "unknown error" : std::move(error);
        Complete();
    }

private:
    std::string m_Url;
    std::string m_Error;
    std::string m_Bytes;
};

class IWebTransport {
public:
    virtual ~IWebTransport() = default;
    // Starts a GET; the transport keeps what it needs until it completes the request.
    virtual void Send(std::shared_ptr<WebRequest> request) = 0;
};

struct WebRequests {
    // The transport used from now on (nullptr removes it).
    static void Install(std::shared_ptr<IWebTransport> transport);
    // A started request for `url`.
    static std::shared_ptr<WebRequest> Get(std::string url);
};

}  // namespace fw
