// Analytics, crash log, attribution and social stand-ins.
#include "vendor_fixture.h"

#include "engine/core/log.h"
#include "engine/vendor/sdk_error.h"

#include <gtest/gtest.h>

namespace engine::vendor::testing {
namespace {

using ReportSdks = VendorFixture;

// The C++ type of the argument decides the logged type, so the suffixes and casts below matter:
// int32 becomes "int", int64 "long", double "double", and an empty variant "none" with a null
// value.
TEST_F(ReportSdks, AnalyticsEventsKeepTheirParameterTypes) {
    AnalyticsSdk& analytics = Make().Analytics();
    analytics.SetLogLevel(AnalyticsLogLevel::Debug);
    analytics.LogEvent("plain");
    analytics.LogEvent("one", "i", std::int32_t{3});
    // Too large for 32 bits, so any narrowing on the way to the file would change the value.
    analytics.LogEvent("one", "l", std::int64_t{1} << 40);
    analytics.LogEvent("one", "d", 2.0);
    const AnalyticsParameter params[] = {{kAnalyticsParameterValue, 0.25},
                                         {kAnalyticsParameterCurrency, std::string("USD")},
                                         {"count", std::int64_t{2}},
                                         {"missing", std::monostate{}}};
    analytics.LogEvent("ad_impression_revenue", params);

    std::vector<Json> lines = Lines();
    // The start record, the log level call and five events make seven.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1]["args"]["level"], "debug");
    EXPECT_TRUE(lines[2]["args"]["parameters"].empty());
    auto only = [&](std::size_t i) { return lines[i]["args"]["parameters"][0]; };
    EXPECT_EQ(only(3)["type"], "int");
    EXPECT_EQ(only(4)["type"], "long");
    EXPECT_EQ(only(4)["value"], std::int64_t{1} << 40);
    EXPECT_EQ(only(5)["type"], "double");
    // A whole number passed as a double must stay 2.0 in the file, or a reader would take it for
    // an integer.
    EXPECT_TRUE(only(5)["value"].is_number_float());
    const Json& map = lines[6]["args"]["parameters"];
    ASSERT_EQ(map.size(), 4u);
    EXPECT_EQ(map[0], (Json{{"name", "value"}, {"type", "double"}, {"value", 0.25}}));
    EXPECT_EQ(map[1], (Json{{"name", "currency"}, {"type", "string"}, {"value", "USD"}}));
    EXPECT_EQ(map[2]["type"], "long");
    EXPECT_EQ(map[3], (Json{{"name", "missing"}, {"type", "none"}, {"value", nullptr}}));
}

TEST_F(ReportSdks, ReadinessCheckAndScriptedFailures) {
    VendorConfig config;
    config.analytics.dependencyStatus = DependencyStatus::UpdateRequired;
    // Only the next event fails; the failure is used up by the first LogEvent below.
    config.analytics.eventFailures = 1;
    VendorSdks& sdks = Make(config);
    std::vector<DependencyStatus> answers;
    sdks.Analytics().CheckAndFixDependencies([&](DependencyStatus s) { answers.push_back(s); });
    EXPECT_TRUE(answers.empty());  // never inside the call
    sdks.Tick(0);
    EXPECT_EQ(answers, (std::vector<DependencyStatus>{DependencyStatus::UpdateRequired}));
    EXPECT_EQ(DependencyStatusName(answers[0]), "UpdateRequired");

    EXPECT_THROW(sdks.Analytics().LogEvent("first"), SdkError);
    EXPECT_NO_THROW(sdks.Analytics().LogEvent("second"));
    EXPECT_EQ(sdks.Analytics().DefaultApp().name, "default");
    std::vector<Json> lines = Lines();
    // The start record, the check and its status take positions 0 to 2. An event that throws is
    // still written, marked as failed, while the one after it carries no mark.
    EXPECT_EQ(lines[3]["args"]["failed"], true);
    EXPECT_FALSE(lines[4]["args"].contains("failed"));
}

TEST_F(ReportSdks, CrashLogRecordsTypeAndMessage) {
    VendorSdks& sdks = Make();
    sdks.Crash().LogException(std::out_of_range("index 9"));
    std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The type is logged under its readable qualified name, not a mangled one.
    EXPECT_EQ(lines[1]["args"]["type"], "std::out_of_range");
    EXPECT_EQ(lines[1]["args"]["message"], "index 9");
}

TEST_F(ReportSdks, AttributionDropsWhatComesBeforeItsStart) {
    LogCapture capture;
    AttributionSdk& attribution = Make().Attribution();
    // Events sent too early are not queued for later; they are logged with the reason they were
    // dropped.
    attribution.TrackEvent({"early1"});
    // A refused start leaves the SDK unstarted, so the valid configuration below is still
    // accepted.
    attribution.Start(AttributionConfig{""});  // no token: refused
    EXPECT_FALSE(attribution.IsStarted());
    AttributionConfig config{"0123456789abcdef", AttributionEnvironment::Production};
    config.settings.sendInBackground = true;
    attribution.Start(config);
    attribution.Start(config);  // once only
    // A token of the wrong length causes a warning, yet the event is tracked and not marked as
    // dropped.
    attribution.TrackEvent({"BAD"});
    attribution.TrackAdRevenue({"mediation_sdk", 0.02, "USD"});

    std::vector<Json> lines = Lines();
    // The start record plus six calls, since refused and dropped calls are logged too.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1]["args"]["dropped"], "not started");
    EXPECT_EQ(lines[2]["args"]["refused"], "no app token");
    EXPECT_EQ(lines[3]["args"]["appToken"], "****cdef");
    EXPECT_EQ(lines[3]["args"]["environment"], "production");
    EXPECT_EQ(lines[3]["args"]["sendInBackground"], true);
    EXPECT_EQ(lines[4]["args"]["refused"], "already started");
    EXPECT_EQ(lines[5]["args"]["eventToken"], "BAD");
    EXPECT_FALSE(lines[5]["args"].contains("dropped"));
    // Comparing the whole object also proves that no extra field, such as a drop reason, was
    // added.
    EXPECT_EQ(lines[6]["args"], (Json{{"source", "mediation_sdk"}, {"revenue", 0.02}, {"currency", "USD"}}));
    EXPECT_TRUE(capture.Contains("event token \"BAD\" is not six"));
}

TEST_F(ReportSdks, SocialInitialisesOnTickAndDropsEarlyEvents) {
    VendorConfig config;
    config.social.initDelay = 1.0;
    VendorSdks& sdks = Make(config);
    SocialSdk& social = sdks.Social();
    int done = 0;
    // Comes before Init, so it is dropped, and initialising later does not bring it back.
    social.ActivateApp();
    social.Init([&] { ++done; });
    // A second request while the first is pending neither restarts the delay nor replaces the
    // first callback: after 0.5 s + 0.5 s both are answered on the same tick.
    social.Init([&] { ++done; });
    sdks.Tick(0.5);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(social.IsInitialized());
    sdks.Tick(0.5);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(social.IsInitialized());
    social.Init([&] { ++done; });  // already initialised: still answered, at the next tick
    EXPECT_EQ(done, 2);
    sdks.Tick(0);
    EXPECT_EQ(done, 3);
    social.LogAppEvent("app_open");

    std::vector<Json> lines = Lines();
    EXPECT_EQ(lines[1]["args"]["dropped"], "not initialised");
    // The exact match shows that the event went through without a "dropped" field once
    // initialisation was complete.
    EXPECT_EQ(lines.back()["args"], (Json{{"event", "app_open"}}));
}

}  // namespace
}  // namespace engine::vendor::testing
