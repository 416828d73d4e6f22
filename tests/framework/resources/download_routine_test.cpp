// The download routine awaits its web request across frames while the request's other holders
// come and go; the awaited operation must be held exactly once by the routine's frame and let go
// exactly once (a compiler that destroys co_await temporaries twice shows here under ASan, or as
// a holder count below what the test holds).
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/log.h"
#include "framework/resources/net_text_res.h"
#include "framework/resources/res_loader.h"
#include "framework/resources/web_request.h"
#include "tests/framework/resources/res_world.h"

namespace {

using tovex_test::ResWorld;

struct HoldingTransport final : fw::IWebTransport {
    std::deque<std::shared_ptr<fw::WebRequest>> sent;
    void Send(std::shared_ptr<fw::WebRequest> request) override { sent.push_back(std::move(request)); }
};

struct Net {
    std::shared_ptr<HoldingTransport> transport = std::make_shared<HoldingTransport>();
    Net() { fw::WebRequests::Install(transport); }
    ~Net() { fw::WebRequests::Install(nullptr); }
    // The sent request, taken from the transport: the caller's copy is then the test's only one.
    std::shared_ptr<fw::WebRequest> Take() {
        std::shared_ptr<fw::WebRequest> r = transport->sent.front();
        transport->sent.pop_front();
        return r;
    }
};

struct Case {
    const char* what;
    bool releaseWhileWaiting;
    bool fail;
};

TEST(DownloadRoutine, TheAwaitedRequestIsHeldOnceAndLetGoOnce) {
    for (const Case c : {Case{"answered later", false, false}, Case{"failed later", false, true},
                         Case{"holders let go while waiting", true, false}}) {
        SCOPED_TRACE(c.what);
        ResWorld world;
        Net net;
        auto loader = fw::ResLoader::Allocate("net");
        ASSERT_TRUE(loader->Add2Load("NetText:https://example.test/a.txt"));
        bool finished = false;
        loader->LoadAsync([&] { finished = true; });
        ASSERT_EQ(net.transport->sent.size(), 1u);
        std::shared_ptr<fw::WebRequest> request = net.Take();
        std::weak_ptr<fw::WebRequest> watch = request;
        for (int i = 0; i < 3; ++i) world.Runtime().Step();
        // The routine holds it while it waits.
        EXPECT_GT(request.use_count(), 1);
        if (c.releaseWhileWaiting) loader->ReleaseAllRes();
        if (c.fail) request->Fail("offline");
        else request->Succeed("words");
        engine::LogCapture log;
        ASSERT_TRUE(world.StepUntil([&] { return request.use_count() == 1; }, 20));
        for (int i = 0; i < 3; ++i) world.Runtime().Step();
        EXPECT_EQ(request.use_count(), 1);
        auto res = world.Mgr().GetRes<fw::NetTextRes>("NetText:https://example.test/a.txt");
        if (!c.releaseWhileWaiting) {
            EXPECT_TRUE(finished);
            ASSERT_NE(res, nullptr);
            EXPECT_EQ(res->resState(), c.fail ? fw::eResState::kWaiting : fw::eResState::kReady);
        }
        request.reset();
        EXPECT_TRUE(watch.expired());
        loader->Recycle2Cache();
    }
}

}  // namespace
