/*
 * Pairs each WebRequest with an engine HTTP request. The list keeps the transfer referenced, while
 * the callbacks hold the WebRequest only weakly, so they never prolong its life.
 */
#include "framework/net/curl_web_transport.h"

#include <algorithm>

#include "framework/net/net_helper.h"

namespace fw {

void CurlWebTransport::Prune() {
    std::erase_if(m_Calls, [](const Call& c) { return c.http->IsDone() || c.request.expired(); });
}

void CurlWebTransport::Send(std::shared_ptr<WebRequest> request) {
    if (!request) return;
    Prune();
    auto http = std::make_shared<engine::HttpRequest>(NetHelper::BaseRequestOptions(request->url()));
    std::weak_ptr<WebRequest> weak = request;
    http->OnProgress([weak](engine::HttpRequest& h) {
        if (auto r = weak.lock()) r->SetProgress(h.Progress());
        else h.Abort();  // nobody waits for it any more
    });
    http->OnDone([this, weak](engine::HttpRequest& h) {
        if (auto r = weak.lock()) {
            if (h.Succeeded()) r->Succeed(h.Body());
            else r->Fail(h.Error());
        }
        Prune();
    });
    // Recorded before Send, so that the Prune in the completion callback can find the entry.
    m_Calls.push_back({weak, http});
    http->Send();
}

}  // namespace fw
