/*
 * Holds one transport for the whole process and turns a URL into a request that is either sent
 * through it or failed at once.
 */
#include "framework/resources/web_request.h"

namespace fw {

namespace {

std::shared_ptr<IWebTransport>& Transport() {
    static std::shared_ptr<IWebTransport> transport;
    return transport;
}

}  // namespace

void WebRequests::Install(std::shared_ptr<IWebTransport> transport) { Transport() = std::move(transport); }

std::shared_ptr<WebRequest> WebRequests::Get(std::string url) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    // The local copy keeps the transport alive during Send, even if Install replaces it meanwhile.
    if (std::shared_ptr<IWebTransport> transport = Transport()) transport->Send(request);
    else request->Fail("no web transport installed");
    return request;
}

}  // namespace fw
