#pragma once
// A mediation platform's adapter: starts the platform's SDK with its key and, once the SDK is
// initialised, creates the platform's units (in configuration order) and loads them all. Adapters
// are made on the main thread, held by the ads manager for its life.

#include <memory>

#include "engine/vendor/callback_list.h"
#include "sdk/ads/ad_config.h"
#include "sdk/ads/ads_mgr.h"

namespace sdk {

class BaseAdPlatformAdapter : public std::enable_shared_from_this<BaseAdPlatformAdapter> {
public:
    // `mgr` outlives the adapter.
    explicit BaseAdPlatformAdapter(AdsMgr& mgr) : m_Mgr(mgr) {}
    virtual ~BaseAdPlatformAdapter() = default;
    BaseAdPlatformAdapter(const BaseAdPlatformAdapter&) = delete;
    BaseAdPlatformAdapter& operator=(const BaseAdPlatformAdapter&) = delete;

    virtual void Init(const AdPlatformConfig& config) = 0;
    virtual void InitAd(const AdConfig& config) = 0;

    // Banners, then interstitials, then rewarded units.
    void LoadAllAd();
    void LoadAd(AdType adType);

    const AdPlatformConfig& PlatformConfig() const { return m_Config; }
    const AdList& bannerAds() const { return m_BannerAds; }
    const AdList& interAds() const { return m_InterAds; }
    const AdList& rewardAds() const { return m_RewardAds; }

protected:
    AdsMgr& m_Mgr;
    AdPlatformConfig m_Config;
    AdList m_BannerAds;
    AdList m_InterAds;
    AdList m_RewardAds;
    bool m_Inited = false;
};

}  // namespace sdk
