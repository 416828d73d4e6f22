/*
 * Runs the load, readiness and show cycle shared by interstitial and rewarded units, choosing the
 * SDK call by format. LoadAd clears the ready time, and MarkLoaded sets it again on the main
 * thread. IsReady is more than a query: a negative answer may start a load. The showing flag runs
 * from ShowAd to the hidden or display-failed callback.
 */
#include "sdk/ads/max_full_screen_ad.h"

#include <fmt/format.h>

#include "engine/time/time.h"
#include "engine/vendor/vendor_sdks.h"
#include "sdk/ads/ads_mgr.h"

namespace sdk {
namespace {

using engine::vendor::AdFormat;

engine::vendor::AdMediationSdk& Ads() { return engine::vendor::Sdks().Ads(); }

}  // namespace

void MaxFullScreenAd::SubscribeCommon() {
    using engine::vendor::AdError;
    using engine::vendor::AdInfo;
    engine::vendor::FullScreenAdEvents& events =
        m_Format == AdFormat::Rewarded ? Ads().RewardedEvents() : Ads().InterstitialEvents();
    m_Subscriptions.push_back(events.loaded.Add([this](const std::string& id, const AdInfo&) {
        if (Mine(id)) OnLoaded();
    }));
    m_Subscriptions.push_back(events.loadFailed.Add([this](const std::string& id, const AdError& error) {
        if (Mine(id)) OnLoadFailed(error);
    }));
    m_Subscriptions.push_back(events.displayed.Add([this](const std::string& id, const AdInfo&) {
        if (Mine(id)) OnDisplayed();
    }));
    m_Subscriptions.push_back(events.displayFailed.Add([this](const std::string& id, const AdError& error, const AdInfo&) {
        if (!Mine(id)) return;
        // Cleared before the hook, so that whatever the hook starts no longer sees the unit as on
        // display.
        m_Showing = false;
        OnDisplayFailed(error);
    }));
    m_Subscriptions.push_back(events.hidden.Add([this](const std::string& id, const AdInfo&) {
        if (!Mine(id)) return;
        m_Showing = false;
        OnHidden();
    }));
    m_Subscriptions.push_back(events.revenuePaid.Add([this](const std::string& id, const AdInfo& info) {
        if (Mine(id)) ReportRevenue(info.revenue, info.networkName, info.revenuePrecision, RevenueFormat());
    }));
}

void MaxFullScreenAd::LoadAd() {
    AdsMgr::Log(fmt::format("load ad :{}", Describe()));
    // The old ready time must go first, or IsReady could judge the new request by the age of the
    // previous ad.
    m_ReadyTime = kNoAd;
    if (m_Format == AdFormat::Rewarded) Ads().LoadRewarded(m_Config.adUnit);
    else Ads().LoadInterstitial(m_Config.adUnit);
    OnLoadRequested();
}

bool MaxFullScreenAd::IsReady() {
    // Returns before the reload branches, because the ready time is still set during display and a
    // negative SDK answer would request a load.
    if (m_Showing) {
        OnReadyAnswer(false);
        return false;
    }
    const bool sdkReady = m_Format == AdFormat::Rewarded ? Ads().IsRewardedReady(m_Config.adUnit)
                                                         : Ads().IsInterstitialReady(m_Config.adUnit);
    const double readyTime = m_ReadyTime.load();
    // An ad loaded at 100 s passes at 3099 s (age 2999) but not at 3100 s, where the age equals
    // the window; it is then loaded again below.
    const bool ready =
        sdkReady && readyTime != kNoAd && engine::Time::TimeSinceStartPrecise() - readyTime < kReadyWindow;
    OnReadyAnswer(ready);
    if (ready) return true;
    if (readyTime != kNoAd) {
        AdsMgr::Log(fmt::format("{} {} loaded ad no longer ready, load again", PlatformName(), TypeName()));
        LoadAd();
    } else {
        TryReloadWhenLoadFailedMax();
    }
    return false;
}

void MaxFullScreenAd::ShowAd() {
    // Set before the SDK call, since a quick display failure could otherwise clear the flag first
    // and leave it stuck at true.
    m_Showing = true;
    OnShowRequested();
    if (m_Format == AdFormat::Rewarded) Ads().ShowRewarded(m_Config.adUnit);
    else Ads().ShowInterstitial(m_Config.adUnit);
}

void MaxFullScreenAd::MarkLoaded() {
    // Zeroed at once, not in the queued step: until that step sets the ready time, IsReady takes
    // the retry branch, and a count still at 3 would request a second load.
    m_TryReloadCount = 0;
    OnMainThread([](BaseAd& unit) {
        auto& self = static_cast<MaxFullScreenAd&>(unit);
        self.m_ReadyTime = engine::Time::TimeSinceStartPrecise();
        self.OnAdLoadSuccess();
    });
}

}  // namespace sdk
