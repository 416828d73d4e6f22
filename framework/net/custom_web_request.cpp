/*
 * Sends one request, waits until it is done and runs the matching callback.
 */
#include "framework/net/custom_web_request.h"

#include <utility>

#include "framework/util/log.h"

namespace fw {

engine::Routine CustomWebRequest::SendWebRequest() {
    const std::shared_ptr<CustomWebRequest> self = shared_from_this();
    // The request is released at the end, so a second run stops here without calling back.
    if (!m_Request) co_return;
    const std::string url = engine::UrlForLog(m_Request->Url());
    Log::Log_Net("send custom web url:" + url);
    m_Request->Send();
    // Only plain pointers in the awaited expression: `self` keeps the object alive meanwhile.
    co_await engine::Wait::Until([this] { return m_Request->IsDone(); });
    if (m_Request->Succeeded()) {
        isSuccess = true;
        // The member is emptied before the call, so code re-entered from the callback cannot run
        // it again.
        if (auto finish = std::exchange(m_FinishAction, nullptr)) finish(m_Request->Body());
    } else {
        Log::ErrorLog_Net("custom web error:" + m_Request->Error() + ",code=" + std::to_string(m_Request->ResponseCode()) +
                          ",url=" + url);
        if (auto failed = std::exchange(m_FailedAction, nullptr)) failed();
    }
    m_FinishAction = nullptr;
    m_FailedAction = nullptr;
    m_Request.reset();
}

}  // namespace fw
