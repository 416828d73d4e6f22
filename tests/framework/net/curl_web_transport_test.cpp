/*
 * Runs real transfers through CurlWebTransport against a loopback server, once through the
 * resource loader and otherwise through WebRequests directly. The fixture installs the transport,
 * each test adds its routes before it starts a request, and Pump then runs the runtime until the
 * polled condition holds. Transfers use worker threads, so the last checks also wait for those
 * threads to end.
 */
#include "framework/net/curl_web_transport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/net/http_workers.h"
#include "framework/resources/net_text_res.h"
#include "framework/resources/res_loader.h"
#include "framework/resources/res_mgr.h"
#include "tests/framework/net/net_world.h"

namespace {

using tovex_test::HttpTestServer;

class CurlWebTransportThreaded : public tovex_test::NetWorld {
protected:
    CurlWebTransportThreaded() { fw::WebRequests::Install(transport); }
    // Uninstalls the transport before the base fixture takes down the server and the runtime that
    // its requests rely on.
    ~CurlWebTransportThreaded() override { fw::WebRequests::Install(nullptr); }
    std::shared_ptr<fw::CurlWebTransport> transport = std::make_shared<fw::CurlWebTransport>();
};

TEST_F(CurlWebTransportThreaded, ADownloadedTextResourceArrivesDecoded) {
    server.Route("/words.txt", HttpTestServer::Gzip("hello words"));
    // The resource name carries its kind in front of the address, and the same full name is used
    // later to look the result up.
    const std::string name = "NetText:" + server.Url("/words.txt");
    auto loader = fw::ResLoader::Allocate("words");
    ASSERT_TRUE(loader->Add2Load(name));
    bool done = false;
    loader->LoadAsync([&] { done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
    auto text = fw::ResMgr::S()->GetRes<fw::NetTextRes>(name);
    // Both the resource and its asset pointer are checked, since the next line dereferences the
    // asset.
    ASSERT_TRUE(text && text->rawAsset());
    EXPECT_EQ(*text->rawAsset(), "hello words");
    loader->Recycle2Cache();
}

TEST_F(CurlWebTransportThreaded, ProgressErrorsAndAbandonedRequests) {
    const std::string body(300000, 'p');
    server.Route("/slow", [&](const HttpTestServer::Request&) {
        // The 300000 bytes go out as three pieces with a pause of 30 ms, which leaves frames in
        // which the transfer is visibly incomplete.
        return HttpTestServer::Response{.body = body, .pieceBytes = 100000, .pieceDelayMs = 30};
    });
    server.Route("/missing", HttpTestServer::Status(404, "Not Found"));

    auto slow = fw::WebRequests::Get(server.Url("/slow"));
    float seen = 0;
    ASSERT_TRUE(Pump([&] {
        // Progress is sampled only while the request is unfinished; otherwise the final value of a
        // completed request would satisfy the check below by itself.
        if (!slow->IsDone()) seen = std::max(seen, slow->Progress());
        return slow->IsDone();
    }));
    EXPECT_GT(seen, 0.0f);
    EXPECT_TRUE(slow->error().empty());
    EXPECT_EQ(slow->bytes(), body);

    auto missing = fw::WebRequests::Get(server.Url("/missing"));
    ASSERT_TRUE(Pump([&] { return missing->IsDone(); }));
    EXPECT_EQ(missing->error(), "404 Not Found");

    // Nobody waits for this one: its transfer is aborted and its thread ends.
    server.Route("/stall", [](const HttpTestServer::Request&) {
        return HttpTestServer::Response{.body = "abc", .stallAfter = 1};
    });
    // The returned handle is dropped at once, which is what abandons the request.
    fw::WebRequests::Get(server.Url("/stall"));
    // An active count of 0 alone could also mean that the transfer never began, so the server must
    // have seen the request too.
    EXPECT_TRUE(Pump([&] { return transport->activeCount() == 0 && server.RequestCount("/stall") == 1; }));
    EXPECT_TRUE(Pump([&] { return runtime.Service<engine::HttpWorkers>().ThreadCount() == 0; }));
}

}  // namespace
