/*
 * Asks the units an adapter has collected to load, one type at a time, in the order they were
 * added to their list.
 */
#include "sdk/ads/base_ad_platform_adapter.h"

#include "sdk/ads/base_ad.h"

namespace sdk {

void BaseAdPlatformAdapter::LoadAllAd() {
    LoadAd(AdType::Banner);
    LoadAd(AdType::Interstitial);
    LoadAd(AdType::Reward);
}

void BaseAdPlatformAdapter::LoadAd(AdType adType) {
    const AdList* list = nullptr;
    switch (adType) {
        case AdType::Banner: list = &m_BannerAds; break;
        case AdType::Interstitial: list = &m_InterAds; break;
        case AdType::Reward: list = &m_RewardAds; break;
    }
    // A type without a list here loads nothing.
    if (!list) return;
    for (const auto& unit : *list) unit->LoadAd();
}

}  // namespace sdk
