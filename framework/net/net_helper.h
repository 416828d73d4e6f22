#pragma once
// NetHelper: builders of web requests. Every request asks for a gzip or deflate coded reply (and
// decodes it) and fails after `timeOut` seconds on the engine's wall clock. Log lines give
// addresses without their query and a POST body only by its size.

#include <functional>
#include <memory>
#include <string>

#include "engine/net/http_request.h"
#include "framework/net/custom_web_request.h"

namespace fw {

struct NetHelper {
    // The options of a GET of `url` that asks for (and decodes) a gzip or deflate coded reply.
    static engine::HttpRequestOptions BaseRequestOptions(const std::string& url);
    // A GET of `url`.
    static std::shared_ptr<engine::HttpRequest> GetBaseWebRequest(const std::string& url, int timeOut);
    static std::shared_ptr<CustomWebRequest> GetWebRequestStr(const std::string& url, int timeOut,
                                                              std::function<void(const std::string&)> success,
                                                              std::function<void()> failed);
    // A POST of the text (UTF-8) as "application/json;charset=utf-8".
    static std::shared_ptr<CustomWebRequest> GetWebPost(const std::string& url, const std::string& body, int timeOut,
                                                        std::function<void(const std::string&)> success,
                                                        std::function<void()> failed);
    // A GET of a picture, for CustomWebRequestTexture.
    static std::shared_ptr<engine::HttpRequest> GetWebRequestTexture(const std::string& url, int timeOut);
};

}  // namespace fw
