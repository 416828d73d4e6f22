#pragma once
// What the MAX interstitial and rewarded units share: the SDK calls of their format, the ready
// time and the readiness test. A unit is ready when the SDK says so, it was loaded (a ready time
// is held) and the load is younger than 3000 s of the scaled game clock. A loaded unit that is no
// longer ready (expired, or the SDK dropped it) loads again; one that never loaded starts a fresh
// cycle once its retries are used up. A unit on display answers not ready and starts nothing.

#include <atomic>

#include "engine/vendor/ad_types.h"
#include "sdk/ads/base_ad.h"

namespace sdk {

class MaxFullScreenAd : public BaseAd {
public:
    // Seconds of scaled game clock for which a loaded ad may be shown.
    static constexpr double kReadyWindow = 3000.0;

    MaxFullScreenAd(AdsMgr& mgr, engine::vendor::AdFormat format) : BaseAd(mgr), m_Format(format) {}

    void LoadAd() override;
    bool IsReady() override;
    void ShowAd() override;
    void HideAd() override {}
    void DestroyAd() override {}

    static constexpr double kNoAd = -1.0;
    // Seconds of game clock at the last successful load; kNoAd when none is held.
    double readyTime() const { return m_ReadyTime.load(); }

protected:
    // Kind-specific steps around the shared ones.
    virtual void OnLoadRequested() {}
    virtual void OnShowRequested() {}
    virtual void OnReadyAnswer(bool /*ready*/) {}

    // Subscribes the shared callbacks of the format (the unit's own ad-unit id only).
    void SubscribeCommon();
    virtual void OnLoaded() = 0;
    virtual void OnLoadFailed(const engine::vendor::AdError& error) = 0;
    virtual void OnDisplayed() = 0;
    virtual void OnDisplayFailed(const engine::vendor::AdError& error) = 0;
    virtual void OnHidden() = 0;
    virtual std::string_view RevenueFormat() const = 0;

    // The loaded callback's bookkeeping: count 0 now, ready time and notification on the main
    // thread.
    void MarkLoaded();

    const engine::vendor::AdFormat m_Format;
    std::atomic<double> m_ReadyTime{kNoAd};
    std::atomic<bool> m_Showing{false};
};

}  // namespace sdk
