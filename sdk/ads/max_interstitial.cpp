/*
 * Logs each stage of an interstitial's life and passes the stages on to the unit's own handlers.
 * Init subscribes to the common SDK callbacks; after that the hooks run as loads and displays
 * succeed, fail or end. Load failure, display and close are forwarded through OnMainThread, whose
 * lambdas capture nothing and act on the unit handed to them.
 */
#include "sdk/ads/max_interstitial.h"

#include <fmt/format.h>

#include "framework/util/log.h"
#include "sdk/ads/ad_report_events.h"
#include "sdk/ads/ads_mgr.h"
#include "sdk/events/event_report_mgr.h"

namespace sdk {

void MaxInterstitial::Init(const AdConfig& config) {
    // The configuration is stored before SubscribeCommon, so a callback finds it already set.
    m_Config = config;
    AdsMgr::Log(fmt::format("init ad :{}", Describe()));
    SubscribeCommon();
}

void MaxInterstitial::OnShowRequested() { AdsMgr::Log(fmt::format("show ad :{}", Describe())); }

void MaxInterstitial::OnLoaded() {
    AdsMgr::Log(fmt::format("ad load success :{}", Describe()));
    MarkLoaded();
}

void MaxInterstitial::OnLoadFailed(const engine::vendor::AdError& error) {
    fw::Log::e(fmt::format("ad show failed {} :{}", error.message, Describe()), fw::LogFlag::Error);
    m_Mgr.Reports().ReportEvent(AdReportEvents::ad_show_failed,
                                EventArgs{{"platform", "max"}, {"type", "interstitial"}, {"msg", error.message}},
                                EventPlatform::Firebase);
    OnMainThread([](BaseAd& unit) { unit.OnAdLoadFailed(); });
}

void MaxInterstitial::OnDisplayed() {
    AdsMgr::Log(fmt::format("ad show {} {}", PlatformName(), TypeName()));
    m_Mgr.Reports().ReportEvent(AdReportEvents::game_interstitial_ad_show, "platform", "Max",
                                EventPlatform::Firebase);
    OnMainThread([](BaseAd& unit) { unit.OnAdShow(); });
}

// Goes straight to a new load; unlike MaxReward, there is no waiting result callback to answer
// here.
void MaxInterstitial::OnDisplayFailed(const engine::vendor::AdError&) { LoadAd(); }

void MaxInterstitial::OnHidden() {
    AdsMgr::Log(fmt::format("ad close: {} {}", PlatformName(), TypeName()));
    OnMainThread([](BaseAd& unit) { unit.OnAdClose(); });
}

}  // namespace sdk
