// Analytics reports held until the SDK is ready, replayed in value-kind order; map values typed
// by their text; free text kept out of logs.
#include "sdk/events/firebase_event_adapter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/core/log.h"
#include "sdk/events/event_report_mgr.h"
#include "sdk/events/firebase_mgr.h"
#include "tests/sdk/sdk_world.h"

namespace {

using sdk::EventArgs;
using sdk::EventPlatform;
using sdk_test::Json;

// Builds a config that differs from the default in two settings only, so the derived fixtures can
// choose how the dependency check ends and which thread its callback uses.
engine::vendor::VendorConfig WithStatus(engine::vendor::DependencyStatus status,
                                        engine::vendor::CallbackThread thread = engine::vendor::CallbackThread::Caller) {
    engine::vendor::VendorConfig config;
    config.analytics.dependencyStatus = status;
    config.callbackThread = thread;
    return config;
}

// Wires an adapter to a FirebaseMgr but leaves firebase.Init() to each test, so reports made
// before that call exercise the holding path and reports made afterwards the direct one.
class FirebaseEventAdapterTest : public testing::Test {
protected:
    // The config has to arrive through the constructor because the world installs the SDKs while
    // it is being built; a derived fixture's body would run too late to change it.
    explicit FirebaseEventAdapterTest(engine::vendor::VendorConfig config = {}) : world(config) {
        adapter = std::make_shared<sdk::FirebaseEventAdapter>(firebase);
        adapter->Init(EventPlatform::Firebase, "firebase-app-id-0001");
    }
    // The parameters ("name", "type", "value") of the logged events called `event`.
    std::vector<Json> Parameters(const std::string& event) {
        // Reads the event log from its start and returns the first match, so a test should log an
        // event name once if it inspects the parameters. An event that was never logged gives an
        // empty vector.
        for (const Json& line : world.Lines("analytics")) {
            if (line["name"] == "LogEvent" && line["args"]["event"] == event) return line["args"]["parameters"];
        }
        return {};
    }

    // Declaration order matters here: the capture starts before the world exists and ends after it
    // is gone, and the SDKs are installed before firebase and the adapter are built. Destruction
    // runs the other way round.
    engine::LogCapture log;
    sdk_test::SdkWorld world;
    sdk::FirebaseMgr firebase;
    std::shared_ptr<sdk::FirebaseEventAdapter> adapter;
};

// Reports are made in the reverse of the expected kind order, so plain arrival order would fail.
// The replay is names, string, int, double, long, then map, and name_1 before name_2 shows that
// order within a kind is kept.
TEST_F(FirebaseEventAdapterTest, EarlyReportsReplayByValueKindAfterReadiness) {
    adapter->ReportEvent("map_event", EventArgs{{"level", 3}});
    adapter->ReportEvent("long_event", "n", std::int64_t{5});
    adapter->ReportEvent("double_event", "Time", 1.5);
    adapter->ReportEvent("int_event", "page", 2);
    adapter->ReportEvent("string_event", "state", "on");
    adapter->ReportEvent("name_1");
    adapter->ReportEvent("name_2");
    // Frames alone must not release anything; they give a wrongly early send the chance to show up
    // before the emptiness check.
    world.Frames(3);
    EXPECT_TRUE(world.AnalyticsEvents().empty()) << "not ready before Init";

    firebase.Init();
    world.Frames(3);
    EXPECT_TRUE(firebase.ready());
    EXPECT_EQ(world.AnalyticsEvents(), (std::vector<std::string>{"name_1", "name_2", "string_event", "int_event",
                                                                  "double_event", "long_event", "map_event"}));
    adapter->ReportEvent("later");
    // No frame runs between the report and this check, so the event has to reach the log inside
    // the ReportEvent call itself.
    EXPECT_EQ(world.AnalyticsEvents().back(), "later") << "sent at once once ready";
}

TEST_F(FirebaseEventAdapterTest, MapValuesAreSentAsTextIntegerOrDouble) {
    firebase.Init();
    world.Frames(3);
    adapter->ReportEvent("typed", EventArgs{{"a", std::string("abc")}, {"b", 7}, {"c", 0.25}, {"d", 2.0}, {"e", true}});
    const std::vector<Json> parameters = Parameters("typed");
    // An assertion rather than an expectation, since the indexing below would run past the end of
    // a shorter vector.
    ASSERT_EQ(parameters.size(), 5u);
    EXPECT_EQ(parameters[0]["type"], "string");
    EXPECT_EQ(parameters[0]["value"], "abc");
    EXPECT_EQ(parameters[1]["type"], "long");
    EXPECT_EQ(parameters[1]["value"], 7);
    EXPECT_EQ(parameters[2]["type"], "double");
    EXPECT_EQ(parameters[2]["value"], 0.25);
    EXPECT_EQ(parameters[3]["type"], "long") << "2.0 reads as the integer 2";
    EXPECT_EQ(parameters[3]["value"], 2);
    // The bool is neither dropped nor sent as text: its parameter keeps its place with type
    // "none", which is why the count above is 5, and the key is named in an error line.
    EXPECT_EQ(parameters[4]["type"], "none");
    EXPECT_TRUE(log.Contains("firebase event args error:e"));
}

// Checks two separate outputs: the SDK event log on disk, read through world.LogText(), and the
// engine log held by the capture. Free text must be absent from both.
TEST_F(FirebaseEventAdapterTest, FreeTextShowsOnlyItsLengthInEveryLog) {
    firebase.Init();
    world.Frames(3);
    adapter->ReportEvent("Feedback_Submit", "context", "my secret words");
    adapter->ReportEvent("Onbroading_Question_1_Answer", EventArgs{{"options", std::string("1,3,")},
                                                                   {"other", std::string("private answer")}});
    // "my secret words" has 15 characters, counting the two spaces. With at(0), a missing event
    // throws and fails the test instead of reading an empty vector.
    EXPECT_EQ(Parameters("Feedback_Submit").at(0)["value"], "<redacted: 15 chars>");
    EXPECT_EQ(world.LogText().find("secret"), std::string::npos);
    EXPECT_EQ(world.LogText().find("private"), std::string::npos);
    EXPECT_FALSE(log.Contains("secret"));
    EXPECT_FALSE(log.Contains("private"));
    // The options value is a list of choices, not free text, so it stays readable while "other"
    // from the same map is hidden.
    EXPECT_TRUE(log.Contains("key=options,value=1,3,|"));
    EXPECT_FALSE(log.Contains("firebase-app-id-0001"));
}

TEST_F(FirebaseEventAdapterTest, SdkFailuresLoseTheEventWithAnErrorLine) {
    firebase.Init();
    world.Frames(3);
    engine::vendor::AnalyticsSimulation failing;
    // Two failures for the two reports below, one with a bare name and one with an argument,
    // because the test expects a different error line for each form.
    failing.eventFailures = 2;
    world.Sdks().Analytics().SetSimulation(failing);
    adapter->ReportEvent("bare");
    adapter->ReportEvent("one", "x", 1);
    EXPECT_TRUE(log.Contains("firebase log error:"));
    EXPECT_TRUE(log.Contains("firebase event report error:"));
}

// Uses FirebaseMgr without an adapter. The throwing action sits between two good ones, so {1, 3}
// proves both that the order is kept and that the exception does not end the loop.
TEST(FirebaseMgrTest, AThrowingReadyActionIsLoggedAndTheLaterOnesStillRun) {
    engine::LogCapture log;
    sdk_test::SdkWorld world;
    sdk::FirebaseMgr firebase;
    std::vector<int> ran;
    firebase.TryAddInitAction([&] { ran.push_back(1); });
    firebase.TryAddInitAction([] { throw std::runtime_error("boom"); });
    firebase.TryAddInitAction([&] { ran.push_back(3); });
    firebase.Init();
    world.Frames(2);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains("firebase init call back error:boom"));
    firebase.TryAddInitAction([&] { ran.push_back(4); });
    // No frame is stepped after adding this action, so 4 can only be there if TryAddInitAction ran
    // it before returning.
    EXPECT_EQ(ran.back(), 4) << "after readiness actions run at once";
}

class FirebaseFailedTest : public FirebaseEventAdapterTest {
protected:
    FirebaseFailedTest() : FirebaseEventAdapterTest(WithStatus(engine::vendor::DependencyStatus::Missing)) {}
};

// Reports once before Init and once after the failed check, so neither the held event nor the
// direct path may send anything.
TEST_F(FirebaseFailedTest, AFailedDependencyCheckNeverSends) {
    adapter->ReportEvent("early");
    firebase.Init();
    world.Frames(3);
    adapter->ReportEvent("late");
    world.Frames(3);
    EXPECT_FALSE(firebase.ready());
    EXPECT_TRUE(world.AnalyticsEvents().empty());
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: Missing"));
}

class FirebaseThreadedTest : public FirebaseEventAdapterTest {
protected:
    FirebaseThreadedTest()
        : FirebaseEventAdapterTest(WithStatus(engine::vendor::DependencyStatus::Available,
                                              engine::vendor::CallbackThread::Worker)) {}
};

// Races two reporting threads against a readiness callback that comes from a worker thread. Only
// the counts are checked, 300 for each of three names, since the order across threads is not
// fixed.
TEST_F(FirebaseThreadedTest, ReportsFromAnotherThreadAcrossReadinessAreAllKept) {
    constexpr int kEach = 300;
    std::atomic<bool> go{false};
    // The reporter spins until go is set, so its reports start after Init has been called and
    // overlap the main thread's loop instead of finishing ahead of it.
    std::thread reporter([&] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < kEach; ++i) {
            adapter->ReportEvent("sdk_thread");
            adapter->ReportEvent("sdk_thread_int", "i", i);
        }
    });
    firebase.Init();
    go = true;
    // Multiplying by 1.0 selects the double overload, so the threads together use three report
    // forms: bare name, int and double.
    for (int i = 0; i < kEach; ++i) adapter->ReportEvent("main_thread", "i", 1.0 * i);
    for (int frame = 0; frame < 20; ++frame) world.Frames();
    reporter.join();
    // The reporter may still be sending during the 20 frames above; after the join no new report
    // can arrive, and these frames deliver what is left before counting.
    world.Frames(2);
    std::map<std::string, int> counts;
    for (const std::string& name : world.AnalyticsEvents()) ++counts[name];
    EXPECT_EQ(counts["sdk_thread"], kEach);
    EXPECT_EQ(counts["sdk_thread_int"], kEach);
    EXPECT_EQ(counts["main_thread"], kEach);
}

}  // namespace
