/*
 * Passes a unit's load, show, reward, click and close steps to the manager's listeners and keeps
 * the unit loading. A failed load goes on to TryAdReload, and a close calls LoadAd again. Both
 * reload methods share the retry count: a successful load zeroes it, TryAdReload raises it to the
 * limit, and TryReloadWhenLoadFailedMax acts only once it is there.
 */
#include "sdk/ads/base_ad.h"

#include <fmt/format.h>

#include "framework/runtime/thread_mgr.h"
#include "framework/util/log.h"
#include "sdk/ads/ad_report_events.h"
#include "sdk/ads/ads_mgr.h"
#include "sdk/events/event_report_mgr.h"

namespace sdk {

BaseAd::BaseAd(AdsMgr& mgr) : m_Mgr(mgr), m_Threads(fw::ThreadMgr::S()) {}

void BaseAd::OnAdLoadSuccess() {
    m_TryReloadCount = 0;
    m_Mgr.onAdLoaded.Invoke(m_Config.adType());
}

void BaseAd::OnAdLoadFailed() {
    m_Mgr.onAdLoadFailed.Invoke(m_Config.adType());
    TryAdReload();
}

void BaseAd::OnAdShow() { m_Mgr.onAdShow.Invoke(m_Config.adType()); }

void BaseAd::OnAdReward(bool reward) { m_Mgr.onAdReward.Invoke(reward); }

void BaseAd::OnAdClick() { m_Mgr.onAdClick.Invoke(m_Config.adType()); }

void BaseAd::OnAdClose() {
    m_Mgr.onAdClose.Invoke(m_Config.adType());
    LoadAd();
}

// Failures that find the count at 0, 1 and 2 each call LoadAd; the next finds 3 and stops, leaving
// the restart to TryReloadWhenLoadFailedMax.
void BaseAd::TryAdReload() {
    const int count = m_TryReloadCount.load();
    if (count >= m_TryReloadMax) return;
    AdsMgr::Log(fmt::format("try reload ad {} {} reload count {}", PlatformName(), TypeName(), count));
    ++m_TryReloadCount;
    LoadAd();
}

void BaseAd::TryReloadWhenLoadFailedMax() {
    const int count = m_TryReloadCount.load();
    AdsMgr::Log(fmt::format("try reload count max {} {} :reload count={} ", PlatformName(), TypeName(), count));
    // Below the limit a load or retry may still be pending, so no second one is started here.
    if (count < m_TryReloadMax) return;
    m_TryReloadCount = 0;
    AdsMgr::Log(fmt::format("{} {} load when show failed", PlatformName(), TypeName()));
    m_Mgr.Reports().ReportEvent(AdReportEvents::ad_reload_failed_max,
                                EventArgs{{"platform", PlatformName()}, {"type", TypeName()}},
                                EventPlatform::Firebase);
    DestroyAd();
    LoadAd();
}

void BaseAd::OnMainThread(std::function<void(BaseAd&)> step) {
    if (!m_Threads) return;
    // Locking the weak pointer on the main thread also keeps the unit alive while the step runs.
    m_Threads->RunOnMainThread([weak = weak_from_this(), step = std::move(step)] {
        if (const auto self = weak.lock()) step(*self);
    });
}

std::string BaseAd::PlatformName() const { return fw::EnumToString(m_Config.platform()); }
std::string BaseAd::TypeName() const { return fw::EnumToString(m_Config.adType()); }

std::string BaseAd::Describe() const { return fmt::format("{} {} {}", PlatformName(), TypeName(), m_Config.adUnit); }

void BaseAd::ReportRevenue(double revenue, const std::string& networkName, const std::string& precision,
                           std::string_view format) {
    // A negative revenue is logged and dropped; zero still reaches the manager.
    if (revenue < 0) {
        fw::Log::e("max revenue error", fw::LogFlag::Error);
        return;
    }
    m_Mgr.OnAdRevenue(revenue, "USD", AdPlatform::Max, "max_" + networkName, precision, format);
    AdsMgr::Log(fmt::format("{} {} imp:{}", PlatformName(), TypeName(), EventValueText(revenue)));
}

}  // namespace sdk
