#pragma once
// HttpTransfer: one HTTP(S) or file transfer over libcurl, run to its end on the calling thread.
// It is the one network primitive of the program: the buffered requests (http_request.h) and the
// resumable downloader's threads both drive it. Certificate checks stay on; only http, https and
// file addresses are accepted (redirects only to http and https).
//
// The head handler runs once, when the headers of the final response have arrived; the data
// handler gets the body in chunks of at most `bufferBytes`. Either returns false to stop the
// transfer, which then ends with `stopped` set. Both run on the thread that called Perform.
// Abort may be called from any thread; the transfer stops at libcurl's next progress call (well
// under a second, also while the server sends nothing).

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequestOptions {
    std::string url;
    // "GET" or "POST" (a POST sends `body`).
    std::string method = "GET";
    std::string body;
    // Extra request headers as (name, value).
    std::vector<std::pair<std::string, std::string>> headers;
    // The codings the reply may use ("gzip,deflate"); the reply is then decoded. Empty: none asked
    // for, and the body arrives as sent.
    std::string acceptEncoding;
    // Asks for the bytes from this offset to the end ("Range: bytes=N-").
    std::optional<std::int64_t> rangeFrom;
    bool keepAlive = true;
    bool followRedirects = true;
    // Largest chunk handed to the data handler, in bytes.
    std::size_t bufferBytes = 64 * 1024;
};

struct HttpHead {
    long status = 0;            // 0 for file addresses
    std::string reason;         // the status line's reason phrase ("Not Found"); may be empty
    std::int64_t contentLength = -1;  // bytes of the body as sent, -1 when unknown
};

struct HttpTransferResult {
    bool ok = false;        // the transfer ran to its end (any status); false on a network error
    bool stopped = false;   // a handler or Abort stopped it
    std::string error;      // libcurl's reason when !ok
    HttpHead head;
};

class HttpTransfer {
public:
    using HeadHandler = std::function<bool(const HttpHead&)>;
    using DataHandler = std::function<bool(std::string_view chunk)>;

    explicit HttpTransfer(HttpRequestOptions options) : m_Options(std::move(options)) {}
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    const HttpRequestOptions& Options() const { return m_Options; }

    // Runs the transfer; handlers may be empty. Call once.
    HttpTransferResult Perform(HeadHandler onHead, DataHandler onData);
    // Asks a running (or not yet started) transfer to stop. Any thread.
    void Abort() { m_Abort.store(true, std::memory_order_relaxed); }
    bool AbortRequested() const { return m_Abort.load(std::memory_order_relaxed); }

private:
    struct Session;
    HttpRequestOptions m_Options;
    std::atomic<bool> m_Abort{false};
};

// The address without its query and fragment, for log lines (a token may sit in the query).
std::string UrlForLog(std::string_view url);

}  // namespace engine
