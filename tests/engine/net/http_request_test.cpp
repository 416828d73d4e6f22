/*
 * Sends HTTP requests to a test server and checks what the caller gets back and what the server
 * saw. Tests pump the Runtime so that a request can finish, and read its result after IsDone turns
 * true. The range test calls HttpTransfer directly and gets its result without pumping, while the
 * UrlForLog test needs neither server nor runtime. The timeout and abort tests also wait for the
 * worker thread count to reach zero, which shows that an ended request leaves no thread behind.
 */
#include "engine/net/http_request.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/net/http_transfer.h"
#include "engine/net/http_workers.h"
#include "tests/support/http_test_server.h"
#include "tests/support/pump.h"

namespace {

using tovex_test::HttpTestServer;
using tovex_test::PumpUntil;

class HttpRequestThreaded : public ::testing::Test {
protected:
    // The caller has to hold the returned pointer for as long as it wants the reply, since
    // releasing the last one aborts the transfer.
    std::shared_ptr<engine::HttpRequest> Send(engine::HttpRequestOptions options, double timeout = 0) {
        auto request = std::make_shared<engine::HttpRequest>(std::move(options), timeout);
        request->Send();
        return request;
    }
    bool Wait(const std::shared_ptr<engine::HttpRequest>& r) {
        return PumpUntil(runtime, [&] { return r->IsDone(); });
    }

    engine::Runtime runtime;
    HttpTestServer server;
};

TEST_F(HttpRequestThreaded, AGzipReplyArrivesDecoded) {
    const std::string text(5000, 'z');
    server.Route("/g", HttpTestServer::Gzip(text));
    auto request = Send({.url = server.Url("/g"), .acceptEncoding = "gzip,deflate"});
    ASSERT_TRUE(Wait(request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body(), text);
    EXPECT_EQ(request->ResponseCode(), 200);
    // Asserted rather than expected, so that an empty list ends the test before index 0 is read.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Header("accept-encoding"), "gzip,deflate");
}

TEST_F(HttpRequestThreaded, APostSendsItsBodyAndHeaders) {
    // The reply echoes the received body, so checking the reply also proves what was sent.
    server.Route("/p", [](const HttpTestServer::Request& r) { return HttpTestServer::Response{.body = "got " + r.body}; });
    auto request = Send({.url = server.Url("/p"),
                         .method = "POST",
                         .body = R"({"k":1})",
                         .headers = {{"Content-Type", "application/json;charset=utf-8"}}});
    ASSERT_TRUE(Wait(request));
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Body(), R"(got {"k":1})");
    const auto seen = server.Requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.Header("content-type"), "application/json;charset=utf-8");
}

TEST_F(HttpRequestThreaded, AnErrorStatusFailsAndKeepsTheBody) {
    server.Route("/missing", HttpTestServer::Status(404, "Not Found", "nope"));
    int calls = 0;
    auto request = Send({.url = server.Url("/missing")});
    request->OnDone([&](engine::HttpRequest&) { ++calls; });
    ASSERT_TRUE(Wait(request));
    // Pumping on after completion gives a second callback the chance to show up in the count,
    // which must stay at 1.
    tovex_test::PumpFor(runtime, 0.05);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Error(), "404 Not Found");
    EXPECT_EQ(request->ResponseCode(), 404);
    EXPECT_EQ(request->Body(), "nope");
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpRequestThreaded, ANetworkErrorFails) {
    const std::string url = server.Url("/x");
    server.Stop();  // the port now refuses connections
    auto request = Send({.url = url});
    ASSERT_TRUE(Wait(request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(HttpRequestThreaded, AStalledReplyTimesOutOnTheEngineClock) {
    server.Route("/stall", [](const HttpTestServer::Request&) {
        return HttpTestServer::Response{.body = std::string(100, 'a'), .stallAfter = 10};
    });
    auto request = Send({.url = server.Url("/stall")}, 10);
    tovex_test::PumpFor(runtime, 0.2);
    EXPECT_FALSE(request->IsDone());
    // The limit is 10. This brings the clock to 9.5, or about 9.7 with the pumped time, which is
    // still within it; the next advance of 1.0 goes past it. Step gets a delta of 0, so the
    // timeout has to come from the wall clock and not from stepped time.
    runtime.WallClock().AdvanceVirtual(9.5);
    runtime.Step(0.0f);
    EXPECT_FALSE(request->IsDone());
    runtime.WallClock().AdvanceVirtual(1.0);
    runtime.Step(0.0f);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "Request timeout");
    // The aborted transfer's thread ends and is joined.
    EXPECT_TRUE(PumpUntil(runtime, [&] { return runtime.Service<engine::HttpWorkers>().ThreadCount() == 0; }));
}

TEST_F(HttpRequestThreaded, DroppingTheLastOwnerAbortsTheTransfer) {
    server.Route("/stall", [](const HttpTestServer::Request&) {
        return HttpTestServer::Response{.body = "abc", .stallAfter = 1};
    });
    // Declared outside the block because the callback holds a reference to it and could otherwise
    // outlive it.
    int calls = 0;
    {
        // The only owner of the request. The end of the block releases it mid-transfer, so this
        // works only while nothing else keeps a shared pointer to it.
        auto request = Send({.url = server.Url("/stall")});
        request->OnDone([&](engine::HttpRequest&) { ++calls; });
        tovex_test::PumpFor(runtime, 0.1);
    }
    EXPECT_TRUE(PumpUntil(runtime, [&] { return runtime.Service<engine::HttpWorkers>().ThreadCount() == 0; }));
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpRequestThreaded, ARangeRequestAndItsHead) {
    server.Route("/f", HttpTestServer::File("0123456789"));
    // Offset 7 of the ten bytes leaves "789", hence a partial reply with a content length of 3.
    engine::HttpTransfer transfer({.url = server.Url("/f"), .rangeFrom = 7, .keepAlive = false});
    std::string body;
    engine::HttpHead seen;
    const auto result = transfer.Perform(
        [&](const engine::HttpHead& head) {
            seen = head;
            return true;
        },
        [&](std::string_view chunk) {
            // Appended, not assigned, because a body may arrive in more than one chunk.
            body.append(chunk);
            return true;
        });
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(seen.status, 206);
    EXPECT_EQ(seen.reason, "Partial Content");
    EXPECT_EQ(seen.contentLength, 3);
    EXPECT_EQ(body, "789");
    const auto request = server.Requests().at(0);
    EXPECT_EQ(request.Header("range"), "bytes=7-");
    EXPECT_EQ(request.Header("connection"), "close");
}

TEST_F(HttpRequestThreaded, OnlyWebAndFileAddressesAreAccepted) {
    auto request = Send({.url = "ftp://127.0.0.1:1/x"});
    // A refused address still ends as a finished, failed request, so a caller waiting on IsDone
    // does not hang.
    ASSERT_TRUE(Wait(request));
    EXPECT_FALSE(request->Succeeded());
}

TEST(UrlForLog, DropsQueryAndFragment) {
    // The cut is at the first '?' or '#', so a token in the query does not reach the log.
    EXPECT_EQ(engine::UrlForLog("https://h/p?token=s#f"), "https://h/p");
    EXPECT_EQ(engine::UrlForLog("https://h/p#f"), "https://h/p");
    EXPECT_EQ(engine::UrlForLog("https://h/p"), "https://h/p");
}

}  // namespace
