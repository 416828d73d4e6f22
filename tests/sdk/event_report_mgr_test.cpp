// Routing of reports to the adapters made from the event-report configuration.
#include "sdk/events/event_report_mgr.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "framework/runtime/loop_behaviour.h"
#include "sdk/events/firebase_mgr.h"
#include "tests/sdk/sdk_world.h"

namespace {

using sdk::EventPlatform;
using sdk_test::Json;

// Adapters are created by the manager itself from JSON. The tests then read the world's log, one
// JSON object per line, where "attribution" is the SDK behind Adjust and "social" the one behind
// Facebook.
class EventReportMgrTest : public testing::Test {
protected:
    // Writes the asset before the routine that reads it, then gives the routine two frames to
    // create the adapters.
    void Init(const std::string& config) {
        world.WriteResource("Config/event_config.json", config);
        engine::StartRoutine(*fw::ThreadMgr::S(), reports.Init("Config/event_config"), "init");
        world.Frames(2);
    }

    engine::LogCapture log;
    sdk_test::SdkWorld world;
    sdk::FirebaseMgr firebase;
    sdk::EventReportMgr reports{firebase};
};

TEST_F(EventReportMgrTest, DisabledEntriesAndRepeatedPlatformsCreateNothingMore) {
    // The disabled entry has a name that is not a platform, and it must be skipped before that
    // matters. The second Adjust entry must not replace the first, and "2" is accepted as the
    // numeric value of Facebook.
    Init(R"([{"enable": false, "platformName": "Bogus", "appId": ""},
             {"enable": true, "platformName": "Adjust", "appId": "firsttoken1234"},
             {"enable": true, "platformName": "Adjust", "appId": "secondtoken9999"},
             {"enable": true, "platformName": "2", "appId": "socialapp5678"}])");
    EXPECT_EQ(reports.GetEventReportAdapter(EventPlatform::Firebase), nullptr);
    ASSERT_NE(reports.GetEventReportAdapter(EventPlatform::Adjust), nullptr);
    ASSERT_NE(reports.GetEventReportAdapter(EventPlatform::Facebook), nullptr) << "a number names the member";
    const auto starts = world.Lines("attribution");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["args"]["appToken"], "****1234") << "the first entry's token";
    EXPECT_EQ(world.LogText().find("firsttoken"), std::string::npos);
    EXPECT_FALSE(log.Contains("firsttoken")) << "init lines mask the token";
    EXPECT_TRUE(log.Contains("init Adjust:****1234"));
}

TEST_F(EventReportMgrTest, AllReachesEveryAdapterInCreationOrderAndMissingPlatformsDrop) {
    Init(R"([{"enable": true, "platformName": "Adjust", "appId": "tokenabcd"},
             {"enable": true, "platformName": "Facebook", "appId": "app"}])");
    // Remembers where the log ends, so that the adapters' own start-up lines are left out of the
    // comparison.
    const std::size_t before = world.LogText().size();
    reports.ReportEvent("abc123", EventPlatform::All);
    reports.ReportEvent("User_Game_Enter", EventPlatform::Firebase);  // no analytics adapter: dropped
    reports.ReportEvent("Setting_Music", "state", "on", EventPlatform::Facebook);  // parameters: nothing
    world.Frames();
    std::vector<std::string> after;
    std::istringstream lines(world.LogText().substr(before));
    for (std::string text; std::getline(lines, text);) {
        const Json line = Json::parse(text);
        after.push_back(line["sdk"].get<std::string>() + ":" + line["name"].get<std::string>());
    }
    // Adjust comes first because its entry does. The other two reports leave no line at all.
    EXPECT_EQ(after, (std::vector<std::string>{"attribution:TrackEvent", "social:LogAppEvent"}));
    EXPECT_TRUE(world.AnalyticsEvents().empty());
}

// Reports made before initialisation are held and handed over once adapters exist. Both plain ones
// arrive in call order, and the once-only flag is kept with the held report.
TEST_F(EventReportMgrTest, ReportsBeforeTheAdaptersExistAreDeliveredInOrderOnceTheyDo) {
    reports.ReportEvent("First_Loading_Page_Show", EventPlatform::All);
    reports.ReportEvent("Setting_Music", "state", "on", EventPlatform::Adjust);
    reports.ReportEvent("abc123", EventPlatform::Adjust, true);
    EXPECT_TRUE(world.Lines("attribution").empty());
    Init(R"([{"enable": true, "platformName": "Adjust", "appId": "tokenabcd"}])");
    std::vector<std::string> tracked;
    for (const Json& line : world.Lines("attribution")) {
        if (line["name"] == "TrackEvent") tracked.push_back(line["args"]["eventToken"].get<std::string>());
    }
    EXPECT_EQ(tracked, (std::vector<std::string>{"First_Loading_Page_Show", "abc123"}))
        << "held reports arrive in order; a parameter report means nothing to attribution";
    // The log has one start line and two tracked events, so a total of tracked.size() + 1 shows
    // that this repeat added nothing.
    reports.ReportEvent("abc123", EventPlatform::Adjust, true);
    world.Frames();
    EXPECT_EQ(world.Lines("attribution").size(), tracked.size() + 1) << "the once-only mark was set on delivery";
}

// When no adapter comes out of initialisation, held reports are dropped, and so are those made
// afterwards.
TEST_F(EventReportMgrTest, ReportsHeldBeforeAFailedInitialisationGoNowhere) {
    reports.ReportEvent("First_Loading_Page_Show", EventPlatform::All);
    Init("{not json");
    reports.ReportEvent("Home_Page_Show", EventPlatform::All);
    EXPECT_TRUE(world.Lines("attribution").empty());
    EXPECT_TRUE(world.AnalyticsEvents().empty());
}

// Of the five calls three are sent: tok001 once with the mark, tok001 again because the last call
// does not ask for once-only, and tok002 once. The mark's key uses the platform as passed, so a
// report to All is stored under All and not under each adapter.
TEST_F(EventReportMgrTest, OnceOnlyReportsMarkThePlatformAndEventKey) {
    Init(R"([{"enable": true, "platformName": "Adjust", "appId": "tokenabcd"}])");
    reports.ReportEvent("tok001", EventPlatform::Adjust, true);
    reports.ReportEvent("tok001", EventPlatform::Adjust, true);
    reports.ReportEvent("tok001", EventPlatform::Adjust, false);
    reports.ReportEvent("tok002", EventPlatform::All, true);
    reports.ReportEvent("tok002", EventPlatform::All, true);
    int tracked = 0;
    for (const Json& line : world.Lines("attribution")) tracked += line["name"] == "TrackEvent";
    EXPECT_EQ(tracked, 3);
    EXPECT_EQ(engine::Preferences().GetInt("Adjust_tok001"), 1);
    EXPECT_EQ(engine::Preferences().GetInt("All_tok002"), 1);
}

// Entries are handled in order. The bad name stops the routine, so Adjust already exists while
// Facebook is never reached.
TEST_F(EventReportMgrTest, AnEnabledEntryWithABadNameEndsTheRoutineKeepingEarlierAdapters) {
    Init(R"([{"enable": true, "platformName": "Adjust", "appId": "tokenabcd"},
             {"enable": true, "platformName": "adjust, Nope", "appId": ""},
             {"enable": true, "platformName": "Facebook", "appId": "app"}])");
    EXPECT_NE(reports.GetEventReportAdapter(EventPlatform::Adjust), nullptr);
    EXPECT_EQ(reports.GetEventReportAdapter(EventPlatform::Facebook), nullptr);
    EXPECT_TRUE(log.Contains("is not a platform"));
}

TEST_F(EventReportMgrTest, BrokenOrMissingConfigurationCreatesNoAdapter) {
    Init("{not json");
    EXPECT_TRUE(log.Contains("config is null"));
    sdk::EventReportMgr other{firebase};
    engine::StartRoutine(*fw::ThreadMgr::S(), other.Init("Config/missing"), "init");
    world.Frames();
    // A missing asset still counts as initialised, just without adapters. The ads manager, by
    // contrast, stays uninitialised when its configuration is bad.
    EXPECT_TRUE(other.inited());
    EXPECT_EQ(other.GetEventReportAdapter(EventPlatform::Adjust), nullptr);
}

TEST_F(EventReportMgrTest, AttributionStartsInTheSandboxOnlyInDebugMode) {
    // The mode has to be in place before Init, since the environment is passed along when the
    // attribution SDK starts.
    world.WriteResource("Config/AppConfig.json", R"({"appMode": "DebugMode"})");
    Init(R"([{"enable": true, "platformName": "Adjust", "appId": "tokenabcd"}])");
    EXPECT_EQ(world.Lines("attribution").at(0)["args"]["environment"], "sandbox");
}

TEST_F(EventReportMgrTest, ResumingTheApplicationActivatesTheSocialSdkAgain) {
    Init(R"([{"enable": true, "platformName": "Facebook", "appId": "app"}])");
    // Counts afresh from the whole log at each call, so the two results can be compared.
    auto activations = [&] {
        int n = 0;
        for (const Json& line : world.Lines("social")) n += line["name"] == "ActivateApp";
        return n;
    };
    // Start-up may activate more than once, so the test looks at the difference: a pause and a
    // resume together must add exactly one.
    const int atStart = activations();
    EXPECT_GE(atStart, 1);
    world.runtime.SetPaused(true);
    world.Frames();
    world.runtime.SetPaused(false);
    world.Frames();
    EXPECT_EQ(activations(), atStart + 1);
}

}  // namespace
