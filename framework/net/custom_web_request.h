#pragma once
// CustomWebRequest: sends one request as an engine routine and hands the reply's body text to the
// success callback, or calls the failure callback. Each callback runs at most once; the request is
// released when the routine ends. Time-outs, network failures and error statuses are failures.
//
//   auto call = NetHelper::GetWebRequestStr(url, 10, onText, onFailed);
//   engine::StartRoutine(owner, call->SendWebRequest());
//
// Create it through NetHelper (it lives in a shared_ptr); the routine holds it from its first
// step on, so the caller may drop its reference once the routine has started. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/net/http_request.h"
#include "engine/routines/routine.h"

namespace fw {

class CustomWebRequest : public std::enable_shared_from_this<CustomWebRequest> {
public:
    CustomWebRequest(std::shared_ptr<engine::HttpRequest> request, std::function<void(const std::string&)> success,
                     std::function<void()> failed)
        : m_Request(std::move(request)), m_FinishAction(std::move(success)), m_FailedAction(std::move(failed)) {}

    // Set when the request completed with success.
    bool isSuccess = false;

    // The request to send; null once the routine has ended.
    const std::shared_ptr<engine::HttpRequest>& web() const { return m_Request; }
    engine::Routine SendWebRequest();

private:
    std::shared_ptr<engine::HttpRequest> m_Request;
    std::function<void(const std::string&)> m_FinishAction;
    std::function<void()> m_FailedAction;
};

}  // namespace fw
