/*
 * Drives one SDK banner through its ad-unit id. The first LoadAd creates the banner, subscribes to
 * its events and requests it; showing and hiding do nothing until then. Load results are queued to
 * the main thread, while revenue is reported straight from the callback.
 */
#include "sdk/ads/max_banner.h"

#include <fmt/format.h>

#include "engine/vendor/vendor_sdks.h"
#include "sdk/ads/ads_mgr.h"

namespace sdk {
namespace {

engine::vendor::AdMediationSdk& Ads() { return engine::vendor::Sdks().Ads(); }

}  // namespace

void MaxBanner::Init(const AdConfig& config) {
    m_Config = config;
    AdsMgr::Log(fmt::format("init ad config: {}", Describe()));
}

void MaxBanner::LoadAd() {
    AdsMgr::Log(fmt::format("load ad: {}", Describe()));
    // The exchange lets exactly one caller through, even if two arrive together. The flag means
    // that the banner was requested, not that an ad has arrived, so calls from a retry or a close
    // end here.
    if (m_HasLoaded.exchange(true)) return;
    const std::string& id = m_Config.adUnit;
    Ads().CreateBanner(id, engine::vendor::BannerPosition::BottomCenter);
    Ads().SetBannerExtraParameter(id, "adaptive_banner", "true");
    Ads().SetBannerBackgroundColor(id, engine::vendor::AdColor{0, 0, 0, 0});
    using engine::vendor::AdError;
    using engine::vendor::AdInfo;
    engine::vendor::BannerAdEvents& events = Ads().BannerEvents();
    // The callbacks capture a plain this, which holds because the subscriptions belong to the unit
    // and end with it. The events are shared by all banners, hence the id test in each callback.
    m_Subscriptions.push_back(events.loaded.Add([this](const std::string& unit, const AdInfo&) {
        if (!Mine(unit)) return;
        AdsMgr::Log(fmt::format("{} {} load success!", PlatformName(), TypeName()));
        OnMainThread([](BaseAd& ad) { ad.OnAdLoadSuccess(); });
    }));
    m_Subscriptions.push_back(events.loadFailed.Add([this](const std::string& unit, const AdError& error) {
        if (!Mine(unit)) return;
        AdsMgr::Log(fmt::format("{} {} load failed! error:{}", PlatformName(), TypeName(), error.message));
        OnMainThread([](BaseAd& ad) { ad.OnAdLoadFailed(); });
    }));
    m_Subscriptions.push_back(events.revenuePaid.Add([this](const std::string& unit, const AdInfo& info) {
        if (Mine(unit)) ReportRevenue(info.revenue, info.networkName, info.revenuePrecision, "Banner");
    }));
    m_Subscriptions.push_back(events.expanded.Add([this](const std::string& unit, const AdInfo&) {
        if (Mine(unit)) AdsMgr::Log("max banner expand");
    }));
    m_Subscriptions.push_back(events.collapsed.Add([this](const std::string& unit, const AdInfo&) {
        if (Mine(unit)) AdsMgr::Log("max banner collapse");
    }));
    // Requested last, so that the handlers are in place before any result can arrive.
    Ads().LoadBanner(id);
}

void MaxBanner::ShowAd() {
    if (!m_HasLoaded) return;
    AdsMgr::Log(fmt::format("show ad: {}", Describe()));
    Ads().StartBannerAutoRefresh(m_Config.adUnit);
    Ads().ShowBanner(m_Config.adUnit);
}

void MaxBanner::HideAd() {
    // Before the first LoadAd the SDK has no banner under this id to hide.
    if (!m_HasLoaded) return;
    Ads().HideBanner(m_Config.adUnit);
    Ads().StopBannerAutoRefresh(m_Config.adUnit);
}

}  // namespace sdk
