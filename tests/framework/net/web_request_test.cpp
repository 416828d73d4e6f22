/*
 * Sends requests built by NetHelper to a loopback server and checks the callbacks, the success
 * flag, the headers and the log. Each call's SendWebRequest runs as a routine on a host component,
 * and Run pumps frames until the call has let go of its request. The fixture switches on every log
 * flag, because several tests depend on what is logged and on what is left out.
 */
#include "framework/net/net_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "framework/net/custom_web_request_texture.h"
#include "framework/util/log.h"
#include "tests/framework/net/net_world.h"

namespace {

using fw::NetHelper;
using tovex_test::HttpTestServer;

// Adds nothing of its own; it is only a component on which routines can be started.
class Host : public engine::Behaviour {};

class WebRequestThreaded : public tovex_test::NetWorld {
protected:
    // The old flags are saved in the initializer list, before the body overwrites them. With
    // logging off, the checks that a secret is absent from the log would pass without proving
    // anything.
    WebRequestThreaded() : m_Flags(fw::Log::CurLogFlag.load()) { fw::Log::CurLogFlag = static_cast<fw::LogFlag>(~0u); }
    ~WebRequestThreaded() override { fw::Log::CurLogFlag = m_Flags; }

    // Starts the call and waits until web() is null, which marks the request as released. A true
    // result means that the call ended, not that it succeeded; isSuccess tells that.
    template <class Call>
    bool Run(const std::shared_ptr<Call>& call) {
        engine::StartRoutine(host, call->SendWebRequest());
        return Pump([&] { return !call->web(); });
    }

    engine::SceneObject& object = engine::SceneObject::Create("host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> texts;
    int failures = 0;

private:
    fw::LogFlag m_Flags;
};

TEST_F(WebRequestThreaded, AGzipReplyArrivesDecoded) {
    server.Route("/conf", HttpTestServer::Gzip(R"({"success":true})"));
    auto call = NetHelper::GetWebRequestStr(server.Url("/conf"), 10, [&](const std::string& t) { texts.push_back(t); },
                                            [&] { ++failures; });
    ASSERT_TRUE(Run(call));
    EXPECT_TRUE(call->isSuccess);
    EXPECT_EQ(texts, std::vector<std::string>{R"({"success":true})"});
    EXPECT_EQ(failures, 0);
    // The request itself has to offer gzip, and the caller still receives plain text, so decoding
    // happens below the callback.
    EXPECT_EQ(server.Requests().at(0).Header("accept-encoding"), "gzip,deflate");
}

TEST_F(WebRequestThreaded, APostSendsJsonAndKeepsItsBodyAndQueryOutOfTheLog) {
    // The route echoes the body, so the text callback shows what actually went over the wire.
    server.Route("/post", [](const HttpTestServer::Request& r) { return HttpTestServer::Response{.body = r.body}; });
    const std::string body = R"({"secret-token":"s3cr3t"})";
    auto call = NetHelper::GetWebPost(server.Url("/post?key=hidden"), body, 10,
                                      [&](const std::string& t) { texts.push_back(t); }, [&] { ++failures; });
    ASSERT_TRUE(Run(call));
    EXPECT_EQ(texts, std::vector<std::string>{body});
    const auto seen = server.Requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.Header("content-type"), "application/json;charset=utf-8");
    // The log gives only the size of the body, here 25 bytes, and the address without its query.
    EXPECT_TRUE(log.Contains("upload body=" + std::to_string(body.size()) + " bytes"));
    EXPECT_TRUE(log.Contains("send custom web url:" + server.Url("/post")));
    EXPECT_FALSE(log.Contains("s3cr3t"));
    EXPECT_FALSE(log.Contains("hidden"));
}

TEST_F(WebRequestThreaded, AFailingRequestCallsTheFailureCallbackOnce) {
    server.Route("/err", HttpTestServer::Status(500, "Internal Server Error", "oops"));
    auto call = NetHelper::GetWebRequestStr(server.Url("/err"), 10, [&](const std::string& t) { texts.push_back(t); },
                                            [&] { ++failures; });
    ASSERT_TRUE(Run(call));
    // Further frames after the release would expose a second failure callback.
    tovex_test::PumpFor(runtime, 0.05);
    EXPECT_FALSE(call->isSuccess);
    EXPECT_EQ(failures, 1);
    // The error reply has a body, "oops", but it must not reach the text callback.
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(log.Contains("custom web error:500 Internal Server Error,code=500,url=" + server.Url("/err")));
}

TEST_F(WebRequestThreaded, ARequestTimesOutOnTheEngineClock) {
    server.Route("/stall", [](const HttpTestServer::Request&) {
        return HttpTestServer::Response{.body = "abcdef", .stallAfter = 1};
    });
    auto call = NetHelper::GetWebRequestStr(server.Url("/stall"), 5, nullptr, [&] { ++failures; });
    engine::StartRoutine(host, call->SendWebRequest());
    // Lets the request start on the current clock before the jump; with a limit of 5 seconds, the
    // 6 added below are enough to end it.
    tovex_test::PumpFor(runtime, 0.1);
    EXPECT_EQ(failures, 0);
    runtime.WallClock().AdvanceVirtual(6);
    ASSERT_TRUE(Pump([&] { return !call->web(); }));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.Contains("custom web error:Request timeout"));
}

// With both callbacks null, a failing request still has to run its cleanup, or Run would wait in
// vain for web() to become null.
TEST_F(WebRequestThreaded, AWrapperWithoutCallbacksStillReleasesItsRequest) {
    server.Route("/x", HttpTestServer::Status(404, "Not Found"));
    auto call = NetHelper::GetWebRequestStr(server.Url("/x"), 10, nullptr, nullptr);
    ASSERT_TRUE(Run(call));
    EXPECT_FALSE(call->isSuccess);
}

TEST_F(WebRequestThreaded, APictureArrivesAsATextureAndOtherBytesFail) {
    // A 1x1 red PNG.
    const unsigned char bytes[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xc9, 0xfe, 0x92, 0xef, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The length is passed explicitly because the picture contains zero bytes, at which a plain C
    // string would end.
    const std::string png(reinterpret_cast<const char*>(bytes), sizeof bytes);
    server.Route("/red.png", HttpTestServer::File(png));
    server.Route("/text", HttpTestServer::File("not a picture"));
    engine::TexturePtr texture;
    auto good = std::make_shared<fw::CustomWebRequestTexture>(
        NetHelper::GetWebRequestTexture(server.Url("/red.png"), 10), [&](const engine::TexturePtr& t) { texture = t; },
        [&] { ++failures; });
    ASSERT_TRUE(Run(good));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 1);
    EXPECT_EQ(texture->GetPixel(0, 0).r, 255);

    // The transfer itself succeeds here, but the bytes do not decode as a picture, and that has to
    // count as a failure. The success callback is null and is not needed.
    auto bad = std::make_shared<fw::CustomWebRequestTexture>(NetHelper::GetWebRequestTexture(server.Url("/text"), 10),
                                                             nullptr, [&] { ++failures; });
    ASSERT_TRUE(Run(bad));
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(bad->isSuccess);
}

}  // namespace
