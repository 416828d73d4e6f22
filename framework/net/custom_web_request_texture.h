#pragma once
// CustomWebRequestTexture: as CustomWebRequest, for a picture: the reply is decoded as PNG and the
// texture handed to the success callback; a reply that does not decode is a failure.

#include <functional>
#include <memory>
#include <string>

#include "engine/net/http_request.h"
#include "engine/render/texture.h"
#include "engine/routines/routine.h"

namespace fw {

class CustomWebRequestTexture : public std::enable_shared_from_this<CustomWebRequestTexture> {
public:
    CustomWebRequestTexture(std::shared_ptr<engine::HttpRequest> request,
                            std::function<void(const engine::TexturePtr&)> success, std::function<void()> failed)
        : m_Request(std::move(request)), m_FinishAction(std::move(success)), m_FailedAction(std::move(failed)) {}

    bool isSuccess = false;

    const std::shared_ptr<engine::HttpRequest>& web() const { return m_Request; }
    engine::Routine SendWebRequest();

private:
    std::shared_ptr<engine::HttpRequest> m_Request;
    std::function<void(const engine::TexturePtr&)> m_FinishAction;
    std::function<void()> m_FailedAction;
};

}  // namespace fw
