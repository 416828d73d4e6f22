/*
 * Binds the full-screen base to the interstitial format and overrides its stage hooks. The hooks
 * are protected, so outside callers reach them through the base, and the class adds no state of
 * its own.
 */
#pragma once
// A MAX interstitial unit.

#include "sdk/ads/max_full_screen_ad.h"

namespace sdk {

class MaxInterstitial : public MaxFullScreenAd {
public:
    explicit MaxInterstitial(AdsMgr& mgr) : MaxFullScreenAd(mgr, engine::vendor::AdFormat::Interstitial) {}

    void Init(const AdConfig& config) override;

protected:
    void OnShowRequested() override;
    void OnLoaded() override;
    void OnLoadFailed(const engine::vendor::AdError& error) override;
    void OnDisplayed() override;
    void OnDisplayFailed(const engine::vendor::AdError& error) override;
    void OnHidden() override;
    std::string_view RevenueFormat() const override { return "Interstitial"; }
};

}  // namespace sdk
