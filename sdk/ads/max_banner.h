#pragma once
// A MAX banner unit: the SDK banner is created (bottom centre, adaptive, transparent background)
// and loaded once for the unit's life; later loads only log. Always ready.

#include <atomic>

#include "sdk/ads/base_ad.h"

namespace sdk {

class MaxBanner : public BaseAd {
public:
    using BaseAd::BaseAd;

    void Init(const AdConfig& config) override;
    void LoadAd() override;
    bool IsReady() override { return true; }
    void ShowAd() override;
    void HideAd() override;
    void DestroyAd() override {}

    bool hasLoaded() const { return m_HasLoaded.load(); }

private:
    std::atomic<bool> m_HasLoaded{false};
};

}  // namespace sdk
