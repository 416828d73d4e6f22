/*
 * Runs one transfer through a libcurl opened at run time, so the libcurl calls go through a table
 * of function pointers. Perform turns the options into settings on an easy handle and blocks in
 * easyPerform, while libcurl calls back into a Session on Perform's stack. The Session keeps the
 * reason phrase, hands out the head once and passes body chunks on. Control comes back through
 * return values: a callback that refuses makes libcurl end the transfer with an error code, and
 * Perform then sorts stops from network errors by the Session's flag and the abort flag.
 */
#include "engine/net/http_transfer.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

namespace {

// libcurl is loaded on the first transfer, not at start-up: it and the thirty-odd libraries it
// pulls in (TLS, Kerberos, LDAP, SSH, ...) were a third of the program's load time, and most runs
// fetch nothing. The library stays loaded for the process.
struct CurlApi {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;
    std::string error;  // empty when every entry point was found
};

// Casts the symbol to the type of the field it fills, so that field's signature must match
// libcurl's own; nothing checks this at run time.
template <class F>
bool Find(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

CurlApi LoadCurl() {
    CurlApi api;
    // RTLD_NOW resolves the symbols at once, so a broken dependency fails here and not in the
    // middle of a transfer.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror clears its message when read, so the text is fetched once and kept.
        const char* why = dlerror();
        api.error = std::string("libcurl cannot be loaded: ") + (why ? why : "not found");
        return api;
    }
    // The chain stops at the first missing symbol and leaves the later pointers null, so callers
    // must look at `error` before they use the table.
    const bool found = Find(library, "curl_global_init", api.globalInit) && Find(library, "curl_easy_init", api.easyInit) &&
                       Find(library, "curl_easy_setopt", api.easySetopt) &&
                       Find(library, "curl_easy_perform", api.easyPerform) &&
                       Find(library, "curl_easy_getinfo", api.easyGetinfo) &&
                       Find(library, "curl_easy_strerror", api.easyStrerror) &&
                       Find(library, "curl_easy_cleanup", api.easyCleanup) &&
                       Find(library, "curl_slist_append", api.slistAppend) &&
                       Find(library, "curl_slist_free_all", api.slistFreeAll);
    if (!found) {
        api.error = "libcurl lacks an entry point this program needs";
        return api;
    }
    // Runs inside the initialisation of the static in Curl(), so it happens once and before an
    // easy handle exists.
    api.globalInit(CURL_GLOBAL_DEFAULT);
    return api;
}

// The language makes threads that arrive during the first call wait until loading has ended. A
// failed load is kept as well: later transfers report the same error without a new attempt.
const CurlApi& Curl() {
    static const CurlApi api = LoadCurl();
    return api;
}

// unique_ptr skips its deleter for a null pointer, so neither a failed easyInit nor an empty
// header list reaches libcurl here.
struct EasyDeleter {
    void operator()(CURL* c) const { Curl().easyCleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { Curl().slistFreeAll(l); }
};

bool IsBlankLine(std::string_view line) { return line == "\r\n" || line == "\n"; }

// Spaces go too: "HTTP/2 200 \r\n" becomes "HTTP/2 200", which has no second space and so gives an
// empty reason.
std::string_view TrimLineEnd(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.remove_suffix(1);
    return s;
}

}  // namespace

// State of one Perform call. libcurl gets its address as the user pointer of the callbacks, which
// are static because a C library needs plain function pointers.
struct HttpTransfer::Session {
    HttpTransfer* owner = nullptr;
    CURL* curl = nullptr;
    HeadHandler onHead;
    DataHandler onData;
    HttpHead head;
    std::string reason;  // of the response block being read
    bool headDone = false;
    // libcurl reports a refused callback as a failure, so this flag is what tells a handler's stop
    // from a network error.
    bool stoppedByHandler = false;

    // Ends a header block: the head of the final response goes to the handler once.
    bool FinishHead() {
        // Reached from a blank header line, from each body chunk and once more after the transfer;
        // whichever comes first hands out the head and the rest return here.
        if (headDone) return true;
        long code = 0;
        Curl().easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        if (code >= 100 && code < 200) return true;  // interim response: another block follows
        if (owner->m_Options.followRedirects && code >= 300 && code < 400) {
            char* location = nullptr;
            Curl().easyGetinfo(curl, CURLINFO_REDIRECT_URL, &location);
            if (location) return true;  // libcurl follows it
        }
        headDone = true;
        head.status = code;
        head.reason = reason;
        // libcurl also gives -1 for an unknown length, so a failed query reads the same.
        curl_off_t length = -1;
        Curl().easyGetinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        head.contentLength = length;
        if (onHead && !onHead(head)) {
            stoppedByHandler = true;
            return false;
        }
        return true;
    }

    // The data is not null-terminated, hence the view with an explicit length. Returning anything
    // but `bytes` ends the transfer.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* s = static_cast<Session*>(user);
        const std::size_t bytes = size * count;
        const std::string_view line(data, bytes);
        // Each response starts with a status line, so the reason of an earlier response is
        // replaced here.
        if (line.rfind("HTTP/", 0) == 0) {
            // "HTTP/1.1 404 Not Found": the reason is what follows the code.
            std::string_view rest = TrimLineEnd(line);
            const auto first = rest.find(' ');
            const auto second = first == std::string_view::npos ? first : rest.find(' ', first + 1);
            // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the reason starts at 13.
            s->reason = second == std::string_view::npos ? std::string() : std::string(rest.substr(second + 1));
        } else if (IsBlankLine(line)) {
            if (!s->FinishHead()) return 0;
        }
        return bytes;
    }

    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
        auto* s = static_cast<Session*>(user);
        const std::size_t bytes = size * count;
        if (!s->FinishHead()) return 0;  // file addresses have no header lines
        // Stops a fast download at the next chunk without waiting for a progress call. The flag
        // stays unset; Perform asks AbortRequested again.
        if (s->owner->AbortRequested()) return 0;
        if (s->onData && !s->onData(std::string_view(data, bytes))) {
            s->stoppedByHandler = true;
            return 0;
        }
        return bytes;
    }

    // A non-zero result makes libcurl give up the transfer, also while no data arrives.
    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto* s = static_cast<Session*>(user);
        return s->owner->AbortRequested() ? 1 : 0;
    }
};

HttpTransferResult HttpTransfer::Perform(HeadHandler onHead, DataHandler onData) {
    const CurlApi& api = Curl();
    HttpTransferResult result;
    // Abort may come before Perform. This test precedes the load error, so such a transfer reports
    // "aborted" even when libcurl is absent.
    if (AbortRequested()) {
        result.stopped = true;
        result.error = "aborted";
        return result;
    }
    if (!api.error.empty()) {
        result.error = api.error;
        return result;
    }
    std::unique_ptr<CURL, EasyDeleter> curl(api.easyInit());
    if (!curl) {
        result.error = "libcurl could not start a transfer";
        return result;
    }
    Session session;
    session.owner = this;
    session.curl = curl.get();
    session.onHead = std::move(onHead);
    session.onData = std::move(onData);

    CURL* c = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    api.easySetopt(c, CURLOPT_ERRORBUFFER, errorText);
    api.easySetopt(c, CURLOPT_URL, m_Options.url.c_str());
    api.easySetopt(c, CURLOPT_PROTOCOLS_STR, "http,https,file");
    api.easySetopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which would be unsound with transfers on
    // several threads. The call is variadic, so the L suffix matters: libcurl reads a long.
    api.easySetopt(c, CURLOPT_NOSIGNAL, 1L);
    api.easySetopt(c, CURLOPT_FOLLOWLOCATION, m_Options.followRedirects ? 1L : 0L);
    api.easySetopt(c, CURLOPT_MAXREDIRS, 5L);
    api.easySetopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // A request for 100 bytes becomes 1024; the default of 65536 passes unchanged.
    const long buffer = static_cast<long>(std::clamp<std::size_t>(m_Options.bufferBytes, 1024, CURL_MAX_READ_SIZE));
    api.easySetopt(c, CURLOPT_BUFFERSIZE, buffer);
    // libcurl takes an empty string as a wish for every coding it supports, so the option must
    // stay unset when none is wanted.
    if (!m_Options.acceptEncoding.empty()) api.easySetopt(c, CURLOPT_ACCEPT_ENCODING, m_Options.acceptEncoding.c_str());
    if (m_Options.rangeFrom) {
        // An offset of 500 gives "500-", which is open-ended; an offset of 0 still sends a range
        // request.
        const std::string range = std::to_string(*m_Options.rangeFrom) + "-";
        api.easySetopt(c, CURLOPT_RANGE, range.c_str());  // copied by libcurl
    }
    if (!m_Options.keepAlive) api.easySetopt(c, CURLOPT_FORBID_REUSE, 1L);
    if (m_Options.method == "POST") {
        api.easySetopt(c, CURLOPT_POST, 1L);
        // The explicit size lets a body contain zero bytes; without it libcurl would measure the
        // body with strlen.
        api.easySetopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_Options.body.size()));
        // Not copied by libcurl: m_Options.body must stay unchanged until easyPerform returns.
        api.easySetopt(c, CURLOPT_POSTFIELDS, m_Options.body.data());
    } else if (m_Options.method != "GET") {
        // Replaces only the method word of the request; `body` is not sent.
        api.easySetopt(c, CURLOPT_CUSTOMREQUEST, m_Options.method.c_str());
    }
    curl_slist* list = nullptr;
    // slistAppend copies the text, so the temporary string may end with the statement.
    for (const auto& [name, value] : m_Options.headers) list = api.slistAppend(list, (name + ": " + value).c_str());
    if (!m_Options.keepAlive) list = api.slistAppend(list, "Connection: close");
    // A name with nothing after the colon removes a header that libcurl would otherwise add
    // itself.
    if (m_Options.method == "POST") list = api.slistAppend(list, "Expect:");  // no 100-continue round trip
    const std::unique_ptr<curl_slist, ListDeleter> headers(list);  // freed after the transfer
    if (headers) api.easySetopt(c, CURLOPT_HTTPHEADER, headers.get());

    api.easySetopt(c, CURLOPT_HEADERFUNCTION, &Session::OnHeader);
    api.easySetopt(c, CURLOPT_HEADERDATA, &session);
    api.easySetopt(c, CURLOPT_WRITEFUNCTION, &Session::OnWrite);
    api.easySetopt(c, CURLOPT_WRITEDATA, &session);
    // Progress calls are off by default; without this line OnProgress would never run.
    api.easySetopt(c, CURLOPT_NOPROGRESS, 0L);
    api.easySetopt(c, CURLOPT_XFERINFOFUNCTION, &Session::OnProgress);
    api.easySetopt(c, CURLOPT_XFERINFODATA, &session);

    const CURLcode code = api.easyPerform(c);
    // HTTP error statuses end up here too, so a 404 counts as a completed transfer.
    if (code == CURLE_OK) {
        // A reply without a body (or a file address) may end before any head was handed out.
        if (!session.FinishHead()) {
            result.stopped = true;
            result.head = session.head;
            return result;
        }
        // An Abort that no callback saw before the end changes nothing: the result is ok and not
        // stopped.
        result.ok = true;
        result.head = session.head;
        return result;
    }
    result.head = session.head;
    result.stopped = session.stoppedByHandler || AbortRequested();
    // errorText stays empty when libcurl has no details; the general text for the code then stands
    // in.
    result.error = result.stopped ? "aborted" : (errorText[0] ? std::string(errorText) : api.easyStrerror(code));
    return result;
}

// "a/b?x=1#y" gives "a/b". With neither mark, `cut` is npos and substr keeps the whole address.
std::string UrlForLog(std::string_view url) {
    const auto cut = url.find_first_of("?#");
    return std::string(url.substr(0, cut));
}

}  // namespace engine
