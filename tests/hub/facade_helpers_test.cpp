// The interstitial gate of the advertising facade and the vibration setting.
#include "hub/ads_helper.h"
#include "hub/vibrate_helper.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/secure_settings.h"
#include "framework/util/calendar.h"
#include "hub/constants.h"
#include "hub/save_data.h"
#include "hub/time_utilities.h"
#include "sdk/ads/ads_mgr.h"
#include "sdk/events/event_report_mgr.h"
#include "sdk/events/firebase_mgr.h"
#include "tests/hub/hub_store_fixture.h"
#include "tests/sdk/sdk_world.h"

namespace {

using hub::Constants;

// One interstitial unit, filed under the scene name "inter".
constexpr const char* kAdConfig = R"([{"enable": true, "platformName": "Max", "appId": "key-0000", "adConfigs": [
    {"platformName": "Max", "adTypeName": "Interstitial", "sceneName": "inter", "adUnit": "i", "priority": 0}]}])";

engine::vendor::VendorConfig QuickAds() {
    engine::vendor::VendorConfig config;
    // Short delays let an ad load, run and close within the few frames the tests allow.
    config.ads.loadDelay = 0.05;
    config.ads.interstitialCountdown = 0.1;
    return config;
}

class AdsHelperTest : public testing::Test {
protected:
    AdsHelperTest() : world(QuickAds()) {
        // The secure settings and the test's own store are in place before the helper is
        // initialised, and the ad configuration is written first too. The ten frames at the end
        // give the first interstitial time to load.
        tovex_test::InstallShippedSecureSettings();
        fw::CSecurePrefs::UseStore(&prefs);
        world.WriteResource("Config/ad_configs.json", kAdConfig);
        helper.UseAdsMgr(ads);
        helper.Init();
        world.Frames(10);
    }
    // The store is a member of this fixture, so the static pointer to it must be cleared before it
    // is destroyed.
    ~AdsHelperTest() override { fw::CSecurePrefs::UseStore(nullptr); }

    // Shows nothing or one interstitial and lets it close and the next one load.
    bool Opportunity() {
        const std::int64_t before = helper.lastTime();
        helper.ShowInterstitial();
        const bool shown = world.Sdks().Ads().CurrentAd() != nullptr;
        // At most 60 frames, so an ad that fails to close cannot hang the test.
        for (int i = 0; i < 60 && world.Sdks().Ads().CurrentAd(); ++i) world.Frames();
        world.Frames(10);
        // The time of the last show must move exactly when an ad appeared; a refusal leaves it
        // alone.
        EXPECT_EQ(shown, helper.lastTime() != before);
        return shown;
    }
    void InstalledToday() {
        fw::CSecurePrefs::SetString(Constants::KEY_GAME_APP_INSTALL_DATE,
                                    fw::FormatDate(hub::TimeUtilities::LocalNow(), hub::TimeUtilities::kInstallDateFormat),
                                    Constants::EncryptionPrefs);
    }
    int Count() { return fw::CSecurePrefs::GetInt(Constants::KEY_GAME_SHOWED_INTERSTITIAL_COUNT, 0, true); }
    // Moves the wall clock so that `ms` have passed since the last interstitial.
    void SinceLastShow(std::int64_t ms) {
        // Advances by what is still missing, in seconds. With a last show at 100,000 ms, a clock
        // at 101,000 ms and `ms` = 59,900, that is 58.9 s.
        world.runtime.WallClock().AdvanceVirtual(
            static_cast<double>(helper.lastTime() + ms - hub::TimeUtilities::CurrentTimeMillis()) / 1000.0);
    }

    engine::LogCapture log;
    sdk_test::SdkWorld world;
    tovex_test::TempDir data;
    engine::PreferenceStore prefs{data / "prefs.sqlite3"};
    // These three are declared in order of dependence, as each constructor takes the one before it
    // by reference.
    sdk::FirebaseMgr firebase;
    sdk::EventReportMgr reports{firebase};
    sdk::AdsMgr ads{reports};
    hub::AdsHelper& helper = *hub::AdsHelper::S();
};

TEST_F(AdsHelperTest, AFreshInstallRefusesThreeOpportunitiesThenSpacesShowsBySixtySeconds) {
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(Opportunity());
        EXPECT_EQ(Count(), i);
    }
    EXPECT_TRUE(Opportunity());
    // The count stops at 3: it records the early refusals, not the ads shown.
    EXPECT_EQ(Count(), 3);
    SinceLastShow(59900);
    EXPECT_FALSE(Opportunity());
    // Exactly 60 s is enough. The refusal at 59.9 s did not restart the spacing, which runs from
    // the last ad shown.
    SinceLastShow(60000);
    EXPECT_TRUE(Opportunity());
}

TEST_F(AdsHelperTest, AnInterstitialNotShownStartsNoSpacing) {
    // A count of 3 gets the early refusals out of the way, so a refusal here can come from the
    // empty manager alone.
    fw::CSecurePrefs::SetInt(Constants::KEY_GAME_SHOWED_INTERSTITIAL_COUNT, 3, true);
    sdk::AdsMgr empty{reports};  // nothing filed under "inter"
    helper.UseAdsMgr(empty);
    EXPECT_FALSE(Opportunity());
    EXPECT_EQ(helper.lastTime(), 0);
    helper.UseAdsMgr(ads);
    EXPECT_TRUE(Opportunity()) << "the next opportunity tries again at once";
}

TEST_F(AdsHelperTest, TheInstallDayFlagRefusesTheWholeInstallDayWithoutCounting) {
    fw::CSecurePrefs::SetBool(Constants::KEY_GAME_USER_DAY0_NO_ADS, true, true);
    InstalledToday();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Opportunity());
    EXPECT_EQ(Count(), 0);
    world.runtime.WallClock().AdvanceVirtual(86400.0);
    // A day later the first opportunity shows an ad although the count is still 0, so the three
    // early refusals do not apply on this path.
    EXPECT_TRUE(Opportunity());
}

TEST_F(AdsHelperTest, VibrationFollowsTheSetting) {
    hub::SaveData::Vibration(false);
    hub::VibrateHelper::Vibrate();
    hub::VibrateHelper::TipVibrate();
    // Checked before vibration is switched on, because the capture keeps its lines and would later
    // contain both texts.
    EXPECT_FALSE(log.Contains("Vibrate-"));
    EXPECT_FALSE(log.Contains("vibrate:"));
    hub::SaveData::Vibration(true);
    hub::VibrateHelper::TipVibrate();
    EXPECT_TRUE(log.Contains("Vibrate-0.5-0.5-0.05"));
    EXPECT_TRUE(log.Contains("vibrate: constant"));
}

}  // namespace
