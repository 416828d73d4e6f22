#include "vendor_fixture.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/vendor/vendor_ticker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace engine::vendor::testing {
namespace {

using VendorEventLog = VendorFixture;

// A short scripted run across the four stand-ins, read back from the file.
TEST_F(VendorEventLog, ScriptedRunHoldsTheExpectedLinesInOrder) {
    VendorSdks& sdks = Make();
    // The status line is written during this call, ahead of the ads lines, although the answer
    // itself is delivered on a tick.
    sdks.Analytics().CheckAndFixDependencies([](DependencyStatus) {});
    sdks.Ads().SetSdkKey("abcdefgh1234");
    sdks.Ads().Initialize();
    sdks.Tick(0);
    sdks.Ads().LoadRewarded("rw");
    sdks.Tick(0.5);
    sdks.Ads().ShowRewarded("rw");
    // One large step covers the whole default countdown. No presenter is set, so the ad also
    // closes by itself and the reward and hidden lines follow.
    sdks.Tick(15);
    sdks.Attribution().Start(AttributionConfig{"apptoken9876"});
    sdks.Attribution().TrackEvent({"ab12cd"});
    sdks.Social().Init(nullptr);
    sdks.Tick(0);
    sdks.Social().LogAppEvent("level_done");
    sdks.Crash().Log("note");

    std::vector<Json> lines = Lines();
    std::vector<std::string> got;
    for (const Json& line : lines) got.push_back(line["sdk"].get<std::string>() + "." + line["name"].get<std::string>());
    EXPECT_EQ(got, (std::vector<std::string>{
                       "vendor.Start",
                       "analytics.CheckAndFixDependencies",
                       "analytics.DependencyStatus",
                       "ads.SetSdkKey",
                       "ads.Initialize",
                       "ads.Initialized",
                       "ads.LoadRewarded",
                       "ads.RewardedLoaded",
                       "ads.ShowRewarded",
                       "ads.RewardedDisplayed",
                       "ads.RewardedRevenuePaid",
                       "ads.RewardedReceivedReward",
                       "ads.RewardedHidden",
                       "attribution.Start",
                       "attribution.TrackEvent",
                       "social.Init",
                       "social.Initialized",
                       "social.LogAppEvent",
                       "crash.Log",
                   }));
    // Numbering starts at 1 without gaps. The time is the same on each line because the fixture's
    // clock stands still.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["seq"], i + 1);
        EXPECT_EQ(lines[i]["time_ms"], 1700000000000);
        EXPECT_TRUE(lines[i]["args"].is_object());
    }
    // These positions follow the list above: 6 and 7 are the load and its answer, 10 the revenue,
    // 14 the tracked event and 17 the social event. Adding a call to the script shifts them.
    EXPECT_EQ(lines[6]["kind"], "call");
    EXPECT_EQ(lines[7]["kind"], "callback");
    EXPECT_EQ(lines[10]["args"]["revenue"], 0.01);
    EXPECT_EQ(lines[14]["args"]["eventToken"], "ab12cd");
    EXPECT_FALSE(lines[17]["args"].contains("dropped"));
}

TEST_F(VendorEventLog, RedactionMasksFreeTextAndSecrets) {
    VendorSdks& sdks = Make();
    // Masking of event values goes by parameter name, so "score" and "question" stay readable. The
    // SDK key and app token are masked although they are not listed here.
    sdks.SetRedaction(Redaction{{"context", "other"}});
    sdks.Ads().SetSdkKey("secret-sdk-key-WXYZ");
    sdks.Attribution().Start(AttributionConfig{"tok9"});
    const AnalyticsParameter params[] = {{"context", std::string("my phone number is 555")},
                                         {"other", std::string("Olá")},
                                         {"score", std::int64_t{7}}};
    sdks.Analytics().LogEvent("Feedback_Submit", params);
    sdks.Analytics().LogEvent("Survey", "other", std::string_view("free text"));
    sdks.Analytics().LogEvent("Survey", "question", std::string_view("q1"));

    std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1]["args"]["sdkKey"], "****WXYZ");
    EXPECT_EQ(lines[2]["args"]["appToken"], "****");  // four characters or fewer: nothing shown
    const Json& p = lines[3]["args"]["parameters"];
    EXPECT_EQ(p[0]["value"], "<redacted: 22 chars>");
    // Length counts characters, not bytes: this value has three characters in four bytes.
    EXPECT_EQ(p[1]["value"], "<redacted: 3 chars>");
    EXPECT_EQ(p[2]["value"], 7);
    // The single-parameter form of LogEvent obeys the same list as the form that takes an array.
    EXPECT_EQ(lines[4]["args"]["parameters"][0]["value"], "<redacted: 9 chars>");
    EXPECT_EQ(lines[5]["args"]["parameters"][0]["value"], "q1");
    EXPECT_EQ(lines[5]["args"]["event"], "Survey");
}

TEST(VendorRedaction, MaskSecretKeepsTheLastFourCharacters) {
    EXPECT_EQ(MaskSecret(""), "");
    // Up to four characters nothing is shown, since the last four would be the entire secret. The
    // number of stars is fixed and does not reveal the length.
    EXPECT_EQ(MaskSecret("abc"), "****");
    EXPECT_EQ(MaskSecret("abcd"), "****");
    EXPECT_EQ(MaskSecret("abcde"), "****bcde");
    // Each of the last four characters takes two bytes, so keeping four bytes would leave only two
    // of them.
    EXPECT_EQ(MaskSecret("xxçãõé"), "****çãõé");  // whole UTF-8 characters
    EXPECT_EQ(MaskAsLength("ção"), "<redacted: 3 chars>");
}

TEST_F(VendorEventLog, BadTextStillMakesAJsonLine) {
    VendorSdks& sdks = Make();
    sdks.Analytics().LogEvent("bad\xff\xfeutf8", "k", std::string_view("line\nbreak\"quote"));
    std::vector<Json> lines = Lines();
    // The start record and one event make two. The raw newline must be escaped, or the event would
    // spill onto a third line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["args"]["parameters"][0]["value"], "line\nbreak\"quote");
}

// A run killed in the middle of a line: the next run's lines still read as JSON, each on its own.
TEST(VendorEventLogFile, ATornLastLineDoesNotSwallowTheNextRunsFirstLine) {
    tovex_test::TempDir folder;
    // The first text stops mid-record without a newline, the second is complete. The log has to
    // add a line break in the first case and must not leave a blank line in the second, so both
    // end with three lines.
    for (const std::string& before : {std::string(R"({"seq": 1, "sdk": "ads", "ki)"), std::string(R"({"seq": 1})" "\n")}) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the log opens the file. Truncating removes the previous round's content.
        std::ofstream(folder / EventLog::kFileName, std::ios::binary | std::ios::trunc) << before;
        {
            EventLog log(folder.Path(), [] { return std::int64_t{5}; });
            log.Append("ads", "call", "First");
            log.Append("ads", "call", "Second");
        }
        std::ifstream in(folder / EventLog::kFileName, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        ASSERT_EQ(lines.size(), 3u) << before;
        // Reading by line strips the newline, so it is put back for the complete text. The old
        // content has to survive unchanged.
        EXPECT_EQ(lines[0] + (before.back() == '\n' ? "\n" : ""), before);
        EXPECT_EQ(Json::parse(lines[1])["name"], "First");
        EXPECT_EQ(Json::parse(lines[2])["name"], "Second");
    }
}

TEST(VendorEventLogFile, UnwritableFolderIsLoggedNotFatal) {
    LogCapture capture;
    // Directories cannot be created under /proc on Linux, so opening fails whatever the user's
    // rights. Appending afterwards must still be harmless.
    EventLog log("/proc/no/such/folder");
    log.Append("ads", "call", "X");
    EXPECT_TRUE(capture.Contains("cannot open the event log"));
}

}  // namespace
}  // namespace engine::vendor::testing

namespace engine::vendor::testing {
namespace {

TEST_F(VendorEventLog, InstalledSdksAreTheProcessWideOnes) {
    // Drops any installed set first, so the next call really meets the case where none is present.
    InstallSdks(nullptr);
    {
        LogCapture capture;
        Sdks().Analytics().LogEvent("nowhere");  // a default set, without a file
        EXPECT_TRUE(capture.Contains("no SDK stand-ins installed"));
    }
    InstallSdks(std::make_unique<VendorSdks>(m_Folder, VendorConfig{}));
    Sdks().Analytics().LogEvent("here");
    InstallSdks(nullptr);  // ends them, closing the file
    std::vector<std::string> names;
    for (const Json& line : Lines()) names.push_back(line["name"]);
    // The "nowhere" event is absent because it went to the default set, which has no file.
    EXPECT_EQ(names, (std::vector<std::string>{"Start", "LogEvent"}));
}

}  // namespace
}  // namespace engine::vendor::testing

namespace engine::vendor::testing {
namespace {

TEST_F(VendorEventLog, TheFrameLoopTicksTheInstalledSdks) {
    InstallSdks(std::make_unique<VendorSdks>(m_Folder, VendorConfig{}));
    {
        Runtime runtime;
        runtime.Service<VendorTicker>();
        int loaded = 0;
        Sdks().Ads().Initialize();
        // Completes initialisation before the load is requested; an earlier request would be
        // answered with an error.
        runtime.Step();
        Subscription s =
            Sdks().Ads().InterstitialEvents().loaded.Add([&](const std::string&, const AdInfo&) { ++loaded; });
        Sdks().Ads().LoadInterstitial("in");
        runtime.RunFrames(29);  // 29/60 s: the 0.5 s load delay has not passed
        EXPECT_EQ(loaded, 0);
        // 31 frames are about 0.517 s. Stopping at 30 would land exactly on the 0.5 s delay and
        // depend on rounding.
        runtime.RunFrames(2);
        EXPECT_EQ(loaded, 1);
    }
    // The runtime and the subscription ended with the inner scope, before the SDKs they use go
    // away.
    InstallSdks(nullptr);
}

}  // namespace
}  // namespace engine::vendor::testing
