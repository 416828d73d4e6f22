// The ads manager over the MAX stand-in: configuration, showing by priority, units' load cycle,
// rewarded results and paid impressions.
#include "sdk/ads/ads_mgr.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/time.h"
#include "sdk/ads/base_ad.h"
#include "sdk/ads/max_full_screen_ad.h"
#include "sdk/events/event_report_mgr.h"
#include "sdk/events/firebase_mgr.h"
#include "tests/sdk/recording_adapter.h"
#include "tests/sdk/sdk_world.h"

namespace {

using sdk::AdType;
using sdk::EventPlatform;

// The interstitial with the smaller priority number is listed second on purpose: showing it first
// proves that the units were sorted and not just taken in file order.
constexpr const char* kConfig = R"([{"enable": true, "platformName": "Max", "appId": "maxsdkkey-abcdef123456",
  "rate": 0, "adConfigs": [
    {"platformName": "Max", "adTypeName": "Interstitial", "sceneName": "inter", "adUnit": "inter-low", "priority": 5},
    {"platformName": "Max", "adTypeName": "Interstitial", "sceneName": "inter", "adUnit": "inter-high", "priority": 1},
    {"platformName": "Max", "adTypeName": "Reward", "sceneName": "reward", "adUnit": "reward-1", "priority": 1}]}])";

// Short delays let a load or a whole ad pass within a few frames. The failure counts are used up
// one attempt at a time, after which loads and displays succeed.
engine::vendor::VendorConfig Simulation(int loadFailures = 0, int displayFailures = 0,
                                        engine::vendor::CallbackThread thread = engine::vendor::CallbackThread::Caller) {
    engine::vendor::VendorConfig config;
    config.callbackThread = thread;
    config.ads.loadDelay = 0.05;
    config.ads.loadFailures = loadFailures;
    config.ads.displayFailures = displayFailures;
    config.ads.interstitialCountdown = 0.2;
    config.ads.rewardedCountdown = 0.2;
    return config;
}

// The ads manager reports through a real EventReportMgr into a recording adapter, so the tests
// count the events that would reach analytics.
class AdsMgrTest : public testing::Test {
protected:
    // The simulation is fixed when the world is built, so derived fixtures pass their failures or
    // callback thread through this constructor.
    explicit AdsMgrTest(engine::vendor::VendorConfig config = Simulation()) : world(config) {
        reports.AddAdapter(EventPlatform::Firebase, analytics);
    }
    // The asset is written before the routine starts, as Init reads it. Init takes the path
    // without its extension. Ten frames cover both the routine and the first loads, so tests can
    // ask for an ad right after Start.
    void Start(const std::string& config, const std::string& asset = "Config/ad_configs.json") {
        world.WriteResource(asset, config);
        engine::StartRoutine(*fw::ThreadMgr::S(), ads.Init("Config/ad_configs"), "ads");
        world.Frames(10);
    }
    std::string Shown() {
        const auto ad = world.Sdks().Ads().CurrentAd();
        return ad ? ad->AdUnitId() : "";
    }
    // Runs frames until no ad is on display.
    void UntilClosed() {
        // The limit of 200 frames turns an ad that never closes into failed checks instead of an
        // endless loop. The two extra frames let the closing callbacks arrive.
        for (int i = 0; i < 200 && world.Sdks().Ads().CurrentAd(); ++i) world.Frames();
        world.Frames(2);
    }

    // Built first, so that it also captures what the members below log while they are constructed.
    engine::LogCapture log;
    sdk_test::SdkWorld world;
    sdk::FirebaseMgr firebase;
    sdk::EventReportMgr reports{firebase};
    std::shared_ptr<sdk_test::RecordingAdapter> analytics = std::make_shared<sdk_test::RecordingAdapter>();
    sdk::AdsMgr ads{reports};
};

TEST_F(AdsMgrTest, AMissingConfigurationFallsBackToTheDefaultAsset) {
    // Only the default location holds an asset, while Init still asks for Config/ad_configs.
    Start(kConfig, "GameConfig/ad_configs.json");
    EXPECT_TRUE(log.Contains("ad config asset null"));
    EXPECT_TRUE(ads.inited());
    EXPECT_NE(ads.GetPlatConfig(sdk::AdPlatform::Max), nullptr);
    // The log may show just the last four characters of the key; the next check makes sure its
    // beginning appears nowhere.
    EXPECT_TRUE(log.Contains("init ad platform Max ****3456"));
    EXPECT_FALSE(log.Contains("maxsdkkey"));
}

TEST_F(AdsMgrTest, BadConfigurationsLeaveTheManagerUninitialised) {
    // The three texts fail at different depths: a platform name in the wrong case, an unknown ad
    // type inside a valid platform, and text that does not parse. None may leave a partly read
    // configuration behind.
    for (const char* text : {"[{\"enable\": true, \"platformName\": \"max\"}]",
                             "[{\"enable\": true, \"platformName\": \"Max\", \"adConfigs\": [{\"adTypeName\": \"Video\", "
                             "\"platformName\": \"Max\"}]}]",
                             "not json"}) {
        sdk::AdsMgr fresh{reports};
        world.WriteResource("Config/ad_configs.json", text);
        engine::StartRoutine(*fw::ThreadMgr::S(), fresh.Init("Config/ad_configs"), "ads");
        world.Frames(4);
        EXPECT_FALSE(fresh.inited()) << text;
        EXPECT_EQ(fresh.GetPlatConfig(sdk::AdPlatform::Max), nullptr) << text;
    }
}

// The entry is valid, so initialisation succeeds. With no adapter there are no units to show, and
// both calls return false and log the reason.
TEST_F(AdsMgrTest, OnlyMaxGetsAnAdapterSoAnAdmobOnlyConfigurationShowsNothing) {
    Start(R"([{"enable": true, "platformName": "Admob", "appId": "k", "adConfigs": [
        {"platformName": "Admob", "adTypeName": "Interstitial", "sceneName": "inter", "adUnit": "a", "priority": 0}]}])");
    EXPECT_TRUE(ads.inited());
    EXPECT_FALSE(ads.ShowInter("inter"));
    EXPECT_FALSE(ads.ShowReward("reward", [](bool) {}, false));
    EXPECT_TRUE(log.Contains("no inter"));
    EXPECT_TRUE(log.Contains("no reward"));
}

TEST_F(AdsMgrTest, TheLowestPriorityReadyUnitShowsAndTheListStaysSorted) {
    Start(kConfig);
    ASSERT_TRUE(ads.IsAdReady(AdType::Interstitial, "inter"));
    EXPECT_TRUE(ads.ShowInter("inter"));
    EXPECT_EQ(Shown(), "inter-high");
    const sdk::AdList* units = ads.Units(AdType::Interstitial, "inter");
    ASSERT_EQ(units->size(), 2u);
    EXPECT_EQ(units->front()->adConfig().adUnit, "inter-high");
    UntilClosed();
    EXPECT_EQ(analytics->Count("game_interstitial_ad_prepare"), 1);
    EXPECT_EQ(analytics->Count("game_interstitial_ad_show{platform=Max}"), 1);
    // The text stops before the closing brace: Count also accepts the beginning of a recorded
    // event.
    EXPECT_EQ(analytics->Count("ad_impression_revenue{value=0.01,currency=USD,adNetwork=max_Test Network"), 1);
}

TEST_F(AdsMgrTest, RevenueAboveTheSinglePrecisionFifthIsDroppedAndTheSumIsStored) {
    Start(kConfig);
    // Text that is not a number has to load as 0.
    engine::Preferences().SetString("life_time_ad_value", "abc");
    ads.LoadLTV();
    EXPECT_EQ(ads.ltv(), 0);
    analytics->Clear();
    // 0.2f widened to double is 0.20000000298023224. That value equals the limit and still counts;
    // 0.2000001 is above it and is dropped, so two of the three are added and reported.
    for (double value : {0.2, 0.20000000298023224, 0.2000001}) {
        ads.OnAdRevenue(value, "USD", sdk::AdPlatform::Max, "max_net", "exact", "Interstitial");
    }
    EXPECT_DOUBLE_EQ(ads.ltv(), 0.2 + 0.20000000298023224);
    EXPECT_EQ(analytics->Count("ad_impression_revenue"), 2);
    EXPECT_TRUE(log.Contains("revenue is big than 0.2f:0.2000001"));

    // The new sum is written from the queue, so loading before a frame has run still finds the old
    // text and gives 0.
    ads.LoadLTV();
    ASSERT_EQ(ads.ltv(), 0) << "nothing saved before the queue drains";
    // The pending save must land before the value is reset to 0, or it would overwrite the reset
    // later.
    world.Frames();
    engine::Preferences().SetString("life_time_ad_value", "0");
    ads.LoadLTV();
    for (int i = 0; i < 3; ++i) ads.OnAdRevenue(0.01, "USD", sdk::AdPlatform::Max, "max_net", "exact", "Reward");
    world.Frames();
    EXPECT_EQ(engine::Preferences().GetString("life_time_ad_value"), "0.03");
}

TEST_F(AdsMgrTest, ARewardedResultIsAnsweredOnceWithTheEarnedFlag) {
    Start(kConfig);
    std::vector<bool> results;
    ASSERT_TRUE(ads.ShowReward("reward", [&](bool earned) { results.push_back(earned); }, false));
    // Closing before the 0.2 s countdown ends means no reward, yet the caller still needs its
    // answer, false.
    world.Sdks().Ads().CurrentAd()->Close();  // before the countdown ran out
    UntilClosed();
    EXPECT_EQ(results, std::vector<bool>{false});

    // Gives the unit time to load its next ad. The second show is left to run out and earns the
    // reward.
    world.Frames(10);
    ASSERT_TRUE(ads.ShowReward("reward", [&](bool earned) { results.push_back(earned); }, true));
    UntilClosed();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    // The handler must be gone after its answer, or the next rewarded ad would call it again.
    EXPECT_TRUE(ads.onAdReward.Empty());
    EXPECT_EQ(analytics->Count("game_reward_ad_prepare"), 1) << "the retry sends no prepare event";
}

TEST_F(AdsMgrTest, AnExpiredAdLoadsAgain) {
    Start(kConfig);
    ASSERT_TRUE(ads.IsAdReady(AdType::Interstitial, "inter"));
    // One frame of 1/3 s at this scale ages the loaded ad by 3333 s. The scale is put back at
    // once, so the reload below runs at normal speed.
    engine::Time::SetTimeScale(10000.0f);
    world.Frames(1, 1.0f / 3);  // 3333 s of game clock
    engine::Time::SetTimeScale(1.0f);
    // The question has a side effect: finding the ad expired, it answers false and starts a new
    // load, which the frames below complete.
    EXPECT_FALSE(ads.IsAdReady(AdType::Interstitial, "inter"));
    EXPECT_TRUE(log.Contains("no longer ready, load again"));
    world.Frames(10);
    EXPECT_TRUE(ads.IsAdReady(AdType::Interstitial, "inter"));
}

class AdsLoadFailureTest : public AdsMgrTest {
protected:
    AdsLoadFailureTest() : AdsMgrTest(Simulation(/*loadFailures=*/5)) {}
};

// The first load and three retries use four of the five scripted failures, and then the unit
// stops. Asking for readiness reports that once and starts loading again; the fifth failure
// follows, and the sixth attempt succeeds.
TEST_F(AdsLoadFailureTest, FourFailedLoadsExhaustTheRetriesUntilTheNextReadinessQuestion) {
    Start(R"([{"enable": true, "platformName": "Max", "appId": "key", "adConfigs": [
        {"platformName": "Max", "adTypeName": "Reward", "sceneName": "reward", "adUnit": "r", "priority": 0}]}])");
    world.Frames(20);
    EXPECT_EQ(analytics->Count("ad_load_failed{platform=max,type=reward,msg="), 4);
    EXPECT_EQ(analytics->Count("ad_reload_failed_max"), 0);
    EXPECT_FALSE(ads.IsAdReady(AdType::Reward, "reward"));
    EXPECT_EQ(analytics->Count("ad_reload_failed_max{platform=Max,type=Reward}"), 1);
    world.Frames(20);  // the fifth scripted failure, then a success
    EXPECT_TRUE(ads.IsAdReady(AdType::Reward, "reward"));
}

class AdsDisplayFailureTest : public AdsMgrTest {
protected:
    AdsDisplayFailureTest() : AdsMgrTest(Simulation(0, /*displayFailures=*/1)) {}
};

TEST_F(AdsDisplayFailureTest, ARewardedAdThatFailsToDisplayAnswersFalseOnce) {
    Start(kConfig);
    std::vector<bool> results;
    // The call returns true because the ad was ready. The display failure arrives afterwards and
    // reaches the caller only through the callback.
    ASSERT_TRUE(ads.ShowReward("reward", [&](bool earned) { results.push_back(earned); }, false));
    world.Frames(3);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(ads.onAdReward.Empty());
    EXPECT_EQ(analytics->Count("ad_show_failed{platform=max,type=reward"), 1);
    world.Frames(10);
    EXPECT_TRUE(ads.IsAdReady(AdType::Reward, "reward")) << "loaded again at once";
}

class AdsThreadedTest : public AdsMgrTest {
protected:
    AdsThreadedTest() : AdsMgrTest(Simulation(0, 0, engine::vendor::CallbackThread::Worker)) {}
};

// With callbacks on a worker thread, hooks must still run on the main thread, so a result waits in
// a queue until a frame drains it.
TEST_F(AdsThreadedTest, UnitHooksRunOnlyWhenTheMainThreadQueueDrains) {
    Start(kConfig);
    std::vector<AdType> loaded;
    ads.onAdLoaded.Add([&](AdType type) { loaded.push_back(type); });
    ASSERT_TRUE(ads.ShowInter("inter"));
    UntilClosed();  // closing loads the next ad
    // Drops whatever was recorded while the first ad was showing, leaving just the load under
    // test.
    loaded.clear();
    world.Sdks().Tick(1.0);  // answers the load on the worker thread
    // Waits for the worker to finish, so the empty list below means the result is queued and not
    // merely late.
    world.Sdks().WaitIdle();
    EXPECT_TRUE(loaded.empty());
    world.runtime.Step();
    EXPECT_EQ(loaded, std::vector<AdType>{AdType::Interstitial});
}

}  // namespace
