/*
 * Downloads files from a loopback server through the HttpDownloaderMgr singleton and checks
 * resuming, holding back on carrier data, error replies, timeouts and refused tasks. The fixture's
 * Add passes callbacks that record into its vectors and counters, and Pump runs the runtime until
 * Ended sees an error or a finish. Unfinished data sits beside the target in a file with the
 * suffix .temp, which a later task for the same target picks up.
 */
#include "framework/net/http_downloader_mgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/http_workers.h"
#include "tests/framework/net/net_world.h"

namespace {

using fw::HttpDownloaderMgr;
using tovex_test::HttpTestServer;

class HttpDownloaderThreaded : public tovex_test::NetWorld {
protected:
    HttpDownloaderMgr& mgr = *HttpDownloaderMgr::S();
    std::vector<std::string> errors;
    std::vector<std::string> finished;
    int progressCalls = 0;
    std::optional<int> begun;

    // Returns whether the manager accepted the task, not whether the download succeeded; the
    // outcome arrives later through the callbacks, which write to this fixture's members.
    bool Add(const std::string& path, const std::string& target) {
        return mgr.AddDownloadTask(
            server.Url(path), target, [this](int, int) { ++progressCalls; },
            [this](const std::string& m) { errors.push_back(m); },
            [this](const std::string& f, int, int) { finished.push_back(f); }, [this](int total) { begun = total; });
    }
    bool Ended() { return !errors.empty() || !finished.empty(); }
};

// The request starts at the last stored byte: 1000 bytes on disk ask for "bytes=999-" and give a
// start position of 999. With one byte the start would be 0, so no range is sent. If the server
// answers a range with the whole file, the position falls back to 0 and the file is written anew.
TEST_F(HttpDownloaderThreaded, AResumedFileEqualsTheSource) {
    const std::string source = Pattern(5000);
    struct Case {
        const char* name;
        std::size_t tempBytes;
        bool serverIgnoresRange;
        std::string expectedRange;
    };
    const Case cases[] = {
        {"resume from the last stored byte", 1000, false, "bytes=999-"},
        {"a one-byte file starts over", 1, false, ""},
        {"a whole reply to a range restarts the file", 1000, true, "bytes=999-"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "/f" + std::to_string(n);
        const std::string target = Data("Download/f" + std::to_string(n++) + ".bin");
        server.Route(path, HttpTestServer::File(source, c.serverIgnoresRange));
        // The temporary file holds a prefix, its last byte damaged: it is fetched again.
        std::string prefix = source.substr(0, c.tempBytes);
        // Flipping the byte makes a plain append fail the comparison: it would leave the damaged
        // byte at offset 999.
        prefix.back() = static_cast<char>(~prefix.back());
        Write(target + ".temp", prefix);
        // A finish left over from the previous case would make Ended true before this download had
        // begun.
        finished.clear();
        ASSERT_TRUE(Add(path, target));
        ASSERT_TRUE(Pump([&] { return Ended(); }));
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty vector.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(mgr.startPosition(), c.serverIgnoresRange ? 0 : static_cast<int>(c.tempBytes) - 1);
        EXPECT_EQ(Read(target), source);
        EXPECT_FALSE(std::filesystem::exists(target + ".temp"));
        // The count includes the bytes that were already on disk, so it reaches the full size
        // after a resume as well.
        EXPECT_EQ(mgr.alreadyDownloadByte(), 5000);
        const auto requests = server.Requests();
        EXPECT_EQ(requests.back().Header("range"), c.expectedRange);
        EXPECT_EQ(requests.back().Header("connection"), "close");
    }
}

TEST_F(HttpDownloaderThreaded, OnCarrierDataALargeFileIsHeldBackAndOnWifiItDownloads) {
    const std::string source = Pattern(2 * 1024 * 1024);
    server.Route("/big", HttpTestServer::File(source));
    const std::string target = Data("Download/big.bin");

    engine::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(Add("/big", target));
    // The manager gets as far as learning the total size, which is reported through begun, and
    // then waits without fetching the body.
    ASSERT_TRUE(Pump([&] { return mgr.isWaitDownloadOrExit(); }));
    EXPECT_EQ(begun, 2 * 1024 * 1024);
    // Runs more frames so that a late callback or a download that starts after all would show up.
    tovex_test::PumpFor(runtime, 0.1);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(progressCalls, 0);
    EXPECT_FALSE(mgr.isDownloading());
    EXPECT_FALSE(std::filesystem::exists(target));
    // The thread closed its response and file and has ended.
    EXPECT_TRUE(Pump([&] { return runtime.Service<engine::HttpWorkers>().ThreadCount() == 0; }));

    engine::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The held-back task is not continued by itself when the network changes; the same task is
    // added again and has to be accepted.
    ASSERT_TRUE(Add("/big", target));
    ASSERT_TRUE(Pump([&] { return Ended(); }));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(finished, std::vector<std::string>{target});
    EXPECT_EQ(Read(target), source);
}

TEST_F(HttpDownloaderThreaded, AnErrorStatusGivesOneErrorAndKeepsTheTemporaryFile) {
    server.Route("/gone", HttpTestServer::Status(404, "Not Found"));
    const std::string target = Data("Download/gone.bin");
    Write(target + ".temp", "12345");
    ASSERT_TRUE(Add("/gone?token=secret", target));
    ASSERT_TRUE(Pump([&] { return Ended(); }));
    // The extra frames would reveal a second error callback for the same failure.
    tovex_test::PumpFor(runtime, 0.1);
    EXPECT_EQ(errors, std::vector<std::string>{"Not Found," + server.Url("/gone?token=secret")});
    EXPECT_TRUE(finished.empty());
    // The five stored bytes survive the error reply, so the partial data is not lost. The query
    // string reaches the error callback in full, but must not appear in the log.
    EXPECT_EQ(Read(target + ".temp"), "12345");
    EXPECT_TRUE(log.Contains("StatusCode=NotFound, desc=Not Found"));
    EXPECT_FALSE(log.Contains("secret"));
}

// The server stops after 100 of 1000 bytes. The virtual clock then moves 9 seconds, still under
// the limit, and 3 more, which makes 12 and brings exactly one error. No real waiting is needed,
// and the 100 bytes stay in the temporary file.
TEST_F(HttpDownloaderThreaded, AStalledReplyTimesOutOnceTheClockPassesTenSeconds) {
    server.Route("/stall", [](const HttpTestServer::Request&) {
        return HttpTestServer::Response{.body = std::string(1000, 'x'), .stallAfter = 100};
    });
    const std::string target = Data("Download/stall.bin");
    ASSERT_TRUE(Add("/stall", target));
    ASSERT_TRUE(Pump([&] { return mgr.alreadyDownloadByte() == 100; }));
    tovex_test::PumpFor(runtime, 0.05);
    runtime.WallClock().AdvanceVirtual(9);
    tovex_test::PumpFor(runtime, 0.05);
    EXPECT_TRUE(errors.empty());
    runtime.WallClock().AdvanceVirtual(3);
    ASSERT_TRUE(Pump([&] { return Ended(); }));
    tovex_test::PumpFor(runtime, 0.05);
    EXPECT_EQ(errors, std::vector<std::string>{"Time-Out," + server.Url("/stall")});
    EXPECT_EQ(Read(target + ".temp").size(), 100u);
}

// Each call breaks one rule: no address, no target path, no error callback. The log must hold
// exactly these three messages in this order, so each call stops at its first complaint.
TEST_F(HttpDownloaderThreaded, RefusesTasksItCannotRun) {
    auto onError = [](const std::string&) {};
    auto onFinish = [](const std::string&, int, int) {};
    EXPECT_FALSE(mgr.AddDownloadTask("", "x", nullptr, onError, onFinish, nullptr));
    EXPECT_FALSE(mgr.AddDownloadTask("http://127.0.0.1:1/", "", nullptr, onError, onFinish, nullptr));
    EXPECT_FALSE(mgr.AddDownloadTask("http://127.0.0.1:1/", "x", nullptr, nullptr, onFinish, nullptr));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"uri is empty", "LocalPath is empty",
                                                      "onError & onFinshed should not be null!"}));
}

}  // namespace
