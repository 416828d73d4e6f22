/*
 * Queues fake tasks in the ResDownloader singleton and checks the order in which they run and the
 * result each one gets. A task reports through OnDownLoadResult into the fixture's shared outcomes
 * vector, which the tests compare as short strings. The last test drives WWWDownloader directly to
 * check its timeout.
 */
#include "framework/net/res_downloader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/net/www_downloader.h"
#include "tests/framework/net/net_world.h"

namespace {

using fw::ResDownloader;
using fw::WWWDownloader;
using tovex_test::HttpTestServer;

struct Outcome {
    std::string name;
    bool result;
};

// Stands in for a real resource task: it names an address and a target path and records its
// result. The log is held by reference, so the vector has to outlive the task.
class FakeTask : public fw::IDownloadTask {
public:
    FakeTask(std::string name, std::string url, std::string path, std::vector<Outcome>& log)
        : m_Name(std::move(name)), m_Url(std::move(url)), m_Path(std::move(path)), m_Log(log) {}
    std::string localResPath() const override { return m_Path; }
    bool needDownload() const override { return wanted; }
    std::string url() const override { return m_Url; }
    int fileSize() const override { return 10; }
    bool logError() const override { return true; }
    void SetDownloadProgress(int, int) override {}
    void DeleteOldResFile() override {}
    void OnDownLoadResult(bool result) override { m_Log.push_back({m_Name, result}); }
    // Refuses data only when rejectData is set, and even then lets empty data pass.
    bool OnValidCheck(fw::ByteView data) override { return !rejectData || data.empty(); }

    bool wanted = true;
    bool rejectData = false;

private:
    std::string m_Name, m_Url, m_Path;
    std::vector<Outcome>& m_Log;
};

class ResDownloaderThreaded : public tovex_test::NetWorld {
protected:
    // Uses one name for the server route, the target file and the recorded outcome, and adds the
    // route before the task can be queued.
    std::shared_ptr<FakeTask> Task(const std::string& name) {
        server.Route("/" + name, HttpTestServer::File("body of " + name));
        return std::make_shared<FakeTask>(name, server.Url("/" + name), Data("Res/" + name), outcomes);
    }
    ResDownloader& queue = ResDownloader::S();
    std::vector<Outcome> outcomes;
};

// Turns each outcome into its name plus a sign, for example "first+" for success and "twin-" for
// failure, so that order and results are compared in one step.
std::vector<std::string> Names(const std::vector<Outcome>& outcomes) {
    std::vector<std::string> names;
    for (const Outcome& o : outcomes) names.push_back(o.name + (o.result ? "+" : "-"));
    return names;
}

// The first task starts as soon as it is added, while the other two wait. The newest waiting task
// is taken next, which gives first, third, second.
TEST_F(ResDownloaderThreaded, OfTwoTasksQueuedDuringADownloadTheLaterGoesFirst) {
    auto first = Task("first"), second = Task("second"), third = Task("third");
    queue.AddDownloadTask(first);
    queue.AddDownloadTask(second);
    queue.AddDownloadTask(third);
    EXPECT_EQ(queue.downloadingTask(), first);
    ASSERT_TRUE(Pump([&] { return outcomes.size() == 3; }));
    EXPECT_EQ(Names(outcomes), (std::vector<std::string>{"first+", "third+", "second+"}));
    EXPECT_EQ(Read(Data("Res/second")), "body of second");
    EXPECT_FALSE(queue.HasDownloadTask(second));
}

TEST_F(ResDownloaderThreaded, ATaskNoLongerWantedFailsWithoutADownload) {
    auto first = Task("first"), unwanted = Task("unwanted");
    queue.AddDownloadTask(first);
    queue.AddDownloadTask(unwanted);
    // The flag changes after queueing, so the task was accepted and its wish is asked again when
    // its turn comes. It then fails without a single request to the server.
    unwanted->wanted = false;
    ASSERT_TRUE(Pump([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(Names(outcomes), (std::vector<std::string>{"first+", "unwanted-"}));
    EXPECT_EQ(server.RequestCount("/unwanted"), 0);
}

TEST_F(ResDownloaderThreaded, ASecondTaskForAQueuedTargetIsRefusedAndFails) {
    auto first = Task("first");
    auto twin = std::make_shared<FakeTask>("twin", first->url(), first->localResPath(), outcomes);
    queue.AddDownloadTask(first);
    queue.AddDownloadTask(twin);
    // The refusal is reported inside AddDownloadTask: no frame has run yet, and the twin's failure
    // is already the only outcome.
    EXPECT_EQ(Names(outcomes), std::vector<std::string>{"twin-"});
    EXPECT_TRUE(log.Contains("already queued or downloading"));
    ASSERT_TRUE(Pump([&] { return outcomes.size() == 2; }));
    // The refused twin shares the address, so a single request shows that it neither repeated nor
    // disturbed the first download.
    EXPECT_EQ(server.RequestCount("/first"), 1);
}

// The two tasks fail at different stages. The first gets a 404 from the server; the second
// downloads, but its data is turned down by OnValidCheck, so no file may be left at its target.
// The second outcome also proves that a failure does not block the queue.
TEST_F(ResDownloaderThreaded, FailuresReachTheTaskAndTheNextOneStarts) {
    server.Route("/missing", HttpTestServer::Status(404, "Not Found"));
    auto missing = std::make_shared<FakeTask>("missing", server.Url("/missing"), Data("Res/missing"), outcomes);
    auto rejected = Task("rejected");
    rejected->rejectData = true;
    queue.AddDownloadTask(missing);
    queue.AddDownloadTask(rejected);
    ASSERT_TRUE(Pump([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(Names(outcomes), (std::vector<std::string>{"missing-", "rejected-"}));
    EXPECT_FALSE(std::filesystem::exists(Data("Res/rejected")));
    EXPECT_TRUE(log.Contains("WWWDownload :" + server.Url("/missing") + ", WWW Errors:404 Not Found"));
    EXPECT_TRUE(log.Contains("ResDownloader: Downloading Error:Raw Data Invalid."));
}

TEST_F(ResDownloaderThreaded, TheWebDownloaderTimesOutAStalledReply) {
    server.Route("/stall", [](const HttpTestServer::Request&) {
        return HttpTestServer::Response{.body = std::string(100, 'x'), .stallAfter = 10};
    });
    WWWDownloader& www = *WWWDownloader::S();
    std::vector<std::string> errors;
    ASSERT_TRUE(www.AddDownloadTask(server.Url("/stall"), Data("Res/stall"), 100, nullptr,
                                    [&](const std::string& m) { errors.push_back(m); },
                                    [](const std::string&, int, int) {}, nullptr, nullptr, false));
    // Waits until the 10 bytes have arrived, so that the clock is moved only after the stall has
    // begun.
    ASSERT_TRUE(Pump([&] { return www.alreadyDownloadSize() == 10; }));
    tovex_test::PumpFor(runtime, 0.05);
    runtime.WallClock().AdvanceVirtual(9);
    tovex_test::PumpFor(runtime, 0.05);
    EXPECT_TRUE(errors.empty());
    // The total is now 11 virtual seconds without data: 9 were still tolerated, and these 2 bring
    // the timeout.
    runtime.WallClock().AdvanceVirtual(2);
    ASSERT_TRUE(Pump([&] { return !errors.empty(); }));
    tovex_test::PumpFor(runtime, 0.05);
    EXPECT_EQ(errors, std::vector<std::string>{"TimeOut"});
    // A timeout has to free the downloader, or it would stay busy with a dead request.
    EXPECT_FALSE(www.isDownloading());
}

}  // namespace
