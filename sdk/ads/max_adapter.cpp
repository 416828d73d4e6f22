/*
 * Starts the mediation SDK and builds the units once it reports that it is initialised. Init
 * subscribes and starts the SDK; the callback queues OnSdkInitialized to the main thread, which
 * creates every configured unit through InitAd and then loads them all.
 */
#include "sdk/ads/max_adapter.h"

#include <fmt/format.h>

#include "engine/vendor/vendor_sdks.h"
#include "framework/runtime/thread_mgr.h"
#include "sdk/ads/max_banner.h"
#include "sdk/ads/max_interstitial.h"
#include "sdk/ads/max_reward.h"
#include "sdk/sdk_redaction.h"

namespace sdk {

void MaxAdapter::Init(const AdPlatformConfig& config) {
    // A repeated call must not subscribe again, or each configured unit would be created twice.
    if (m_Inited) return;
    m_Config = config;
    fw::ThreadMgr* threads = fw::ThreadMgr::S();
    engine::vendor::AdMediationSdk& ads = engine::vendor::Sdks().Ads();
    // Subscribed before Initialize so that the callback cannot be missed. It holds only a weak
    // pointer, so a queued step does nothing once the adapter is gone.
    m_InitSubscription = ads.InitializedEvent().Add(
        [threads, weak = weak_from_this()](const engine::vendor::SdkConfiguration&) {
            if (!threads) return;
            threads->RunOnMainThread([weak] {
                if (const auto self = weak.lock()) static_cast<MaxAdapter&>(*self).OnSdkInitialized();
            });
        });
    ApplySdkRedaction();
    ads.SetSdkKey(m_Config.appId);
    ads.Initialize();
    m_Inited = true;
    AdsMgr::Log(fmt::format("init ad platform {} {}", m_Config.platformName, LoggedSecret(m_Config.appId)));
}

void MaxAdapter::OnSdkInitialized() {
    AdsMgr::Log("max init success");
    for (const AdConfig& config : m_Config.adConfigs) InitAd(config);
    LoadAllAd();
}

void MaxAdapter::InitAd(const AdConfig& config) {
    std::shared_ptr<BaseAd> unit;
    AdList* list = nullptr;
    switch (config.adType()) {
        case AdType::Reward:
            unit = std::make_shared<MaxReward>(m_Mgr);
            list = &m_RewardAds;
            break;
        case AdType::Interstitial:
            unit = std::make_shared<MaxInterstitial>(m_Mgr);
            list = &m_InterAds;
            break;
        case AdType::Banner:
            unit = std::make_shared<MaxBanner>(m_Mgr);
            list = &m_BannerAds;
            break;
    }
    if (!unit) return;
    // Init comes before filing because it gives the unit the configuration that holds its type and
    // placement.
    unit->Init(config);
    list->push_back(unit);
    m_Mgr.OnAdInit(std::move(unit));
}

}  // namespace sdk
