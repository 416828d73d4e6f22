/*
 * Takes each connection along one path: Serve accepts it, ReadRequest parses it, the request is
 * recorded and matched to a route, and WriteResponse sends what the handler returned. The test's
 * threads and the server thread share the routes, the recorded requests and the stop flag, all
 * under one mutex. A path without a route at the moment of the request gets 404, so call Route
 * before the client asks. Because there is a single serving thread, a slow or stalled reply holds
 * back every later connection.
 */
#pragma once
// A small HTTP/1.1 server for tests, bound to 127.0.0.1 on an ephemeral port. It runs on one
// thread of its own from construction to destruction, answers one connection at a time and closes
// each after its reply. It is bounded: it serves at most `maxRequests` requests, reads each
// request for at most 5 s, and stops after `lifetimeSeconds` whatever happens.
//
//   tovex_test::HttpTestServer server;
//   server.Route("/a.bin", tovex_test::HttpTestServer::File(bytes));
//   std::string url = server.Url("/a.bin");
//
// Handlers run on the server's thread. Recorded requests are read under a lock.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tovex_test {

class HttpTestServer {
public:
    struct Request {
        std::string method;
        std::string path;                           // with its query
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
        // The name must be given in lower case, as ReadRequest stores it. An absent header and an
        // empty one both give an empty string.
        std::string Header(const std::string& lowerName) const {
            auto it = headers.find(lowerName);
            return it == headers.end() ? std::string() : it->second;
        }
    };
    struct Response {
        int status = 200;
        std::string reason = "OK";
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // Sends the head and this many body bytes, then sends nothing more until the server stops.
        std::optional<std::size_t> stallAfter;
        // Sends the body in pieces of this many bytes, pausing `pieceDelayMs` between them.
        std::size_t pieceBytes = 0;
        int pieceDelayMs = 0;
    };
    using Handler = std::function<Response(const Request&)>;

    // If bind or listen fails, no thread starts and Port() stays 0, which a test can check. The
    // deadline counts from construction, not from the first request.
    explicit HttpTestServer(int maxRequests = 64, int lifetimeSeconds = 60)
        : m_MaxRequests(maxRequests), m_Deadline(std::chrono::steady_clock::now() + std::chrono::seconds(lifetimeSeconds)) {
        m_Listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_Listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname below reads back which one it
        // chose.
        address.sin_port = 0;
        if (::bind(m_Listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_Listen, 8) != 0) {
            ::close(m_Listen);
            m_Listen = -1;
            return;
        }
        socklen_t length = sizeof address;
        ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        // Started last, when the socket is listening and the port is known, so clients can connect
        // as soon as the constructor returns.
        m_Thread = std::thread([this] { Serve(); });
    }
    ~HttpTestServer() { Stop(); }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Can be called more than once: after the first call the thread is no longer joinable and the
    // descriptor is -1. It may have to wait for a receive or a handler in progress.
    void Stop() {
        {
            // Setting the flag under the lock keeps Pause from missing the wake-up between testing
            // the flag and going to sleep.
            std::lock_guard lock(m_Mutex);
            m_Stopping = true;
        }
        m_Wake.notify_all();
        if (m_Thread.joinable()) m_Thread.join();
        // Closed only after the join, because Serve polls this descriptor until it returns.
        if (m_Listen >= 0) ::close(m_Listen);
        m_Listen = -1;
    }

    int Port() const { return m_Port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

    // Handlers by path (the query is not part of the match); other paths get 404.
    void Route(const std::string& path, Handler handler) {
        // Takes effect for the next request, even while the server runs; a second call for the
        // same path replaces the handler.
        std::lock_guard lock(m_Mutex);
        m_Routes[path] = std::move(handler);
    }

    std::vector<Request> Requests() const {
        std::lock_guard lock(m_Mutex);
        return m_Requests;
    }
    int RequestCount(const std::string& path) const {
        std::lock_guard lock(m_Mutex);
        int n = 0;
        // Queries are cut off before comparing, so "/a?x=1" counts for "/a".
        for (const Request& r : m_Requests) n += PathOnly(r.path) == path ? 1 : 0;
        return n;
    }

    // Serves bytes, answering "Range: bytes=N-" with 206 and the rest (unless `ignoreRange`, which
    // answers every request with 200 and the whole body).
    static Handler File(std::string bytes, bool ignoreRange = false) {
        return [bytes = std::move(bytes), ignoreRange](const Request& request) {
            Response response;
            const std::string range = request.Header("range");
            if (!ignoreRange && range.rfind("bytes=", 0) == 0) {
                // stoull stops at the dash, so "bytes=4-" gives 4. For a body of 10 bytes the
                // reply is then "bytes 4-9/10" with the last 6 bytes.
                const std::size_t from = std::stoull(range.substr(6));
                // A start equal to the size has nothing left to send and also gets 416, as happens
                // when a client resumes a download it already has in full.
                if (from >= bytes.size()) {
                    response.status = 416;
                    response.reason = "Range Not Satisfiable";
                    return response;
                }
                response.status = 206;
                response.reason = "Partial Content";
                response.headers.emplace_back("Content-Range", "bytes " + std::to_string(from) + "-" +
                                                                   std::to_string(bytes.size() - 1) + "/" +
                                                                   std::to_string(bytes.size()));
                response.body = bytes.substr(from);
                return response;
            }
            response.body = bytes;
            return response;
        };
    }
    static Handler Status(int status, std::string reason, std::string body = {}) {
        // Captures by value, since the handler outlives this call and runs later on the server's
        // thread.
        return [=](const Request&) {
            Response response;
            response.status = status;
            response.reason = reason;
            response.body = body;
            return response;
        };
    }
    // The text gzip-coded, with "Content-Encoding: gzip".
    static Handler Gzip(std::string text) {
        return [text = std::move(text)](const Request&) {
            Response response;
            response.body = GzipBytes(text);
            response.headers.emplace_back("Content-Encoding", "gzip");
            return response;
        };
    }
    static std::string GzipBytes(const std::string& text) {
        z_stream z{};
        // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer
        // instead of its own format.
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        // deflateBound gives the worst-case size, so one deflate call with Z_FINISH can take all
        // the input; the buffer is then cut to the bytes really written.
        std::string out(deflateBound(&z, text.size()) + 32, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        z.avail_in = static_cast<uInt>(text.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, Z_FINISH);
        out.resize(z.total_out);
        deflateEnd(&z);
        return out;
    }

private:
    // Without a '?' find returns npos, and substr then keeps the whole path.
    static std::string PathOnly(const std::string& path) { return path.substr(0, path.find('?')); }
    static std::string Lower(std::string s) {
        for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return s;
    }

    bool Stopping() {
        std::lock_guard lock(m_Mutex);
        // The deadline counts as a stop too, so a test that never calls Stop still sees the thread
        // end.
        return m_Stopping || std::chrono::steady_clock::now() > m_Deadline;
    }
    // Sleeps up to `ms`, less when the server stops; false when it stopped.
    bool Pause(int ms) {
        std::unique_lock lock(m_Mutex);
        // The predicate ignores spurious wake-ups, and waiting releases the mutex, so Route,
        // Requests and Stop are not blocked during a pause.
        m_Wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_Stopping; });
        return !m_Stopping && std::chrono::steady_clock::now() <= m_Deadline;
    }

    void Serve() {
        int served = 0;
        while (!Stopping() && served < m_MaxRequests) {
            pollfd p{m_Listen, POLLIN, 0};
            // The 50 ms timeout returns control to the loop condition, so a stop or the deadline
            // is noticed even when no client connects.
            if (::poll(&p, 1, 50) <= 0) continue;
            const int client = ::accept(m_Listen, nullptr, nullptr);
            if (client < 0) continue;
            // Applies to each recv call on this connection, so a silent client cannot hold the
            // thread forever.
            timeval timeout{5, 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            // A connection that closes or times out before a full request is neither recorded nor
            // counted towards the maximum.
            if (std::optional<Request> request = ReadRequest(client)) {
                ++served;
                Handler handler;
                {
                    std::lock_guard lock(m_Mutex);
                    // Recorded before the reply is sent, so a client that has its answer will find
                    // its request in Requests().
                    m_Requests.push_back(*request);
                    auto it = m_Routes.find(PathOnly(request->path));
                    // The handler is copied under the lock but called after its release, so it may
                    // itself call Route or Requests without deadlocking.
                    if (it != m_Routes.end()) handler = it->second;
                }
                Response response = handler ? handler(*request) : Response{404, "Not Found", {}, "no such path", {}, 0, 0};
                WriteResponse(client, response, request->method == "HEAD");
            }
            ::close(client);
        }
    }

    static std::optional<Request> ReadRequest(int client) {
        std::string data;
        char buffer[4096];
        std::size_t headEnd = std::string::npos;
        // The head may arrive in several pieces, so the whole text is searched again after each
        // one; this also finds a blank line split between two reads.
        while (headEnd == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            // Zero means the client closed and a negative value an error or timeout. The size test
            // gives up on a head that passes 1 MiB without ending.
            if (n <= 0 || data.size() > 1 << 20) return std::nullopt;
            data.append(buffer, static_cast<std::size_t>(n));
            headEnd = data.find("\r\n\r\n");
        }
        Request request;
        std::size_t lineEnd = data.find("\r\n");
        const std::string first = data.substr(0, lineEnd);
        const auto s1 = first.find(' ');
        const auto s2 = first.find(' ', s1 + 1);
        request.method = first.substr(0, s1);
        // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the path is the 6 characters
        // from index 4.
        request.path = first.substr(s1 + 1, s2 - s1 - 1);
        std::size_t at = lineEnd + 2;
        // The last header's line break begins at headEnd, so after that line the position is
        // headEnd + 2 and the loop ends.
        while (at < headEnd) {
            lineEnd = data.find("\r\n", at);
            const std::string line = data.substr(at, lineEnd - at);
            const auto colon = line.find(':');
            if (colon != std::string::npos) {
                std::string value = line.substr(colon + 1);
                while (!value.empty() && value.front() == ' ') value.erase(0, 1);
                request.headers[Lower(line.substr(0, colon))] = value;
            }
            at = lineEnd + 2;
        }
        const std::string lengthText = request.Header("content-length");
        const std::size_t length = lengthText.empty() ? 0 : std::stoull(lengthText);
        // The last read may have gone past the blank line; those bytes already belong to the body
        // and count towards its length.
        request.body = data.substr(headEnd + 4);
        while (request.body.size() < length) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return std::nullopt;
            request.body.append(buffer, static_cast<std::size_t>(n));
        }
        return request;
    }

    bool SendAll(int client, const char* data, std::size_t size) {
        while (size > 0) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client's
            // early hang-up into an error return instead of a SIGPIPE that would end the test
            // process.
            const ssize_t n = ::send(client, data, size, MSG_NOSIGNAL);
            if (n <= 0) return false;
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }

    void WriteResponse(int client, const Response& response, bool headOnly) {
        std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
        for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
        // States the full body size even for HEAD or a stalled reply; in the stalled case the
        // client therefore keeps waiting for bytes that do not come.
        head += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
        if (!SendAll(client, head.data(), head.size()) || headOnly) return;
        std::size_t limit = response.body.size();
        if (response.stallAfter) limit = std::min(limit, *response.stallAfter);
        // Without a piece size everything goes out in one step. When limit is 0 the step is 0 as
        // well, but the loop body never runs.
        const std::size_t piece = response.pieceBytes ? response.pieceBytes : limit;
        for (std::size_t at = 0; at < limit; at += piece) {
            // Pauses only between pieces: 10 bytes in pieces of 4 go out as 4, 4 and 2 with two
            // pauses. A stop during a pause abandons the rest.
            if (at > 0 && response.pieceDelayMs > 0 && !Pause(response.pieceDelayMs)) return;
            if (!SendAll(client, response.body.data() + at, std::min(piece, limit - at))) return;
        }
        if (response.stallAfter) {
            // Keeps the connection open without sending until Pause reports a stop or the
            // deadline; returning earlier would close the socket and show the client a broken
            // transfer instead of a stall.
            while (Pause(50)) {
            }
        }
    }

    int m_MaxRequests;
    std::chrono::steady_clock::time_point m_Deadline;
    // -1 means no open socket. Serve reads it without the lock, which works because it changes
    // only before the thread starts and after it is joined.
    int m_Listen = -1;
    int m_Port = 0;
    std::thread m_Thread;
    // Guards m_Stopping, m_Routes and m_Requests.
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stopping = false;
    std::map<std::string, Handler> m_Routes;
    std::vector<Request> m_Requests;
};

}  // namespace tovex_test
