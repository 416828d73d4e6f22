#pragma once
// A MAX rewarded unit. The reward flag is set by the SDK's received-reward callback during a
// display; at close the manager's waiting result callback gets it once and is cleared. A display
// that fails answers the waiting callback false, once.

#include <atomic>

#include "sdk/ads/max_full_screen_ad.h"

namespace sdk {

class MaxReward : public MaxFullScreenAd {
public:
    explicit MaxReward(AdsMgr& mgr) : MaxFullScreenAd(mgr, engine::vendor::AdFormat::Rewarded) {}

    void Init(const AdConfig& config) override;
    void OnAdClose() override;

    bool canReward() const { return m_CanReward.load(); }

protected:
    void OnLoadRequested() override;
    void OnShowRequested() override;
    void OnReadyAnswer(bool ready) override;
    void OnLoaded() override;
    void OnLoadFailed(const engine::vendor::AdError& error) override;
    void OnDisplayed() override;
    void OnDisplayFailed(const engine::vendor::AdError& error) override;
    void OnHidden() override;
    std::string_view RevenueFormat() const override { return "Reward"; }

private:
    // Main thread: calls the manager's waiting result callback, if any, and clears it.
    void AnswerWaitingCallback(bool reward);

    std::atomic<bool> m_CanReward{false};
};

}  // namespace sdk
