/*
 * Sends one request, decodes the reply as PNG and passes the texture on. Transport and decoding
 * failures share one path: whichever step fails leaves the texture null and its message in the
 * error text.
 */
#include "framework/net/custom_web_request_texture.h"

#include <utility>

#include "engine/resources/png_decode.h"
#include "framework/util/log.h"

namespace fw {

namespace {

engine::TexturePtr ToTexture(engine::DecodedImage image) {
    auto texture = std::make_shared<engine::Texture>(image.width, image.height);
    texture->MutablePixels() = std::move(image.pixels);
    return texture;
}

}  // namespace

engine::Routine CustomWebRequestTexture::SendWebRequest() {
    const std::shared_ptr<CustomWebRequestTexture> self = shared_from_this();
    // Null after an earlier run has ended; this run then calls nothing.
    if (!m_Request) co_return;
    const std::string url = engine::UrlForLog(m_Request->Url());
    Log::i("send custom web url:" + url);
    m_Request->Send();
    // Only plain pointers in the awaited expression: `self` keeps the object alive meanwhile.
    co_await engine::Wait::Until([this] { return m_Request->IsDone(); });
    // Starts as the transport's message and is replaced by the decoder's when the transfer
    // succeeded but the picture did not decode.
    std::string error = m_Request->Error();
    engine::TexturePtr texture;
    if (m_Request->Succeeded()) {
        engine::Result<engine::DecodedImage> image = engine::DecodePng(m_Request->Body(), url);
        if (image) texture = ToTexture(std::move(image).Value());
        else error = image.Error();
    }
    if (texture) {
        isSuccess = true;
        if (auto finish = std::exchange(m_FinishAction, nullptr)) finish(texture);
    } else {
        Log::e("custom web error:" + error + ",url=" + url);
        // Emptied before the call, so the callback cannot be run twice.
        if (auto failed = std::exchange(m_FailedAction, nullptr)) failed();
    }
    m_FinishAction = nullptr;
    m_FailedAction = nullptr;
    m_Request.reset();
}

}  // namespace fw
