/*
 * Builds GET and POST requests on one shared set of options, so a setting changed in
 * BaseRequestOptions reaches each of them. The text variants wrap the request in a
 * CustomWebRequest together with the caller's success and failure callbacks. None of these
 * functions calls Send itself.
 */
#include "framework/net/net_helper.h"

#include "framework/util/log.h"

namespace fw {

// Also used directly by WWWDownloader, which builds its request without a timeout and watches for
// stalls itself.
engine::HttpRequestOptions NetHelper::BaseRequestOptions(const std::string& url) {
    engine::HttpRequestOptions options;
    options.url = url;
    options.acceptEncoding = "gzip,deflate";
    return options;
}

std::shared_ptr<engine::HttpRequest> NetHelper::GetBaseWebRequest(const std::string& url, int timeOut) {
    return std::make_shared<engine::HttpRequest>(BaseRequestOptions(url), timeOut);
}

std::shared_ptr<CustomWebRequest> NetHelper::GetWebRequestStr(const std::string& url, int timeOut,
                                                              std::function<void(const std::string&)> success,
                                                              std::function<void()> failed) {
    return std::make_shared<CustomWebRequest>(GetBaseWebRequest(url, timeOut), std::move(success), std::move(failed));
}

std::shared_ptr<CustomWebRequest> NetHelper::GetWebPost(const std::string& url, const std::string& body, int timeOut,
                                                        std::function<void(const std::string&)> success,
                                                        std::function<void()> failed) {
    // Starts from the GET options and overrides only what a POST needs, so the reply coding stays
    // the same.
    engine::HttpRequestOptions options = BaseRequestOptions(url);
    options.method = "POST";
    options.body = body;
    options.headers.emplace_back("Content-Type", "application/json;charset=utf-8");
    // The size counts UTF-8 bytes, not characters: a body of one "é" logs 2 bytes.
    Log::i("upload body=" + std::to_string(body.size()) + " bytes");
    // The options already hold their own copy of the body; moving them avoids copying it again,
    // and they are not used afterwards.
    auto request = std::make_shared<engine::HttpRequest>(std::move(options), timeOut);
    return std::make_shared<CustomWebRequest>(std::move(request), std::move(success), std::move(failed));
}

std::shared_ptr<engine::HttpRequest> NetHelper::GetWebRequestTexture(const std::string& url, int timeOut) {
    Log::i(engine::UrlForLog(url));
    return std::make_shared<engine::HttpRequest>(BaseRequestOptions(url), timeOut);
}

}  // namespace fw
