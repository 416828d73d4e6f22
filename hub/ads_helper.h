#pragma once
// The advertising facade: starts the ads manager with "Config/ad_configs", decides whether an
// interstitial may be shown at an opportunity (the interstitial gate) and asks for rewarded ads
// ("inter" and "reward" placements).
//
// The gate: a user with the install-day flag ("game_user_day0_no_ads") sees no interstitial on the
// install day; any other user's first three opportunities of the app's life are refused (counted
// in "game_showed_interstitial_count"); after that interstitials are at least 60 s of wall clock
// apart within a run, the spacing starting only when one was shown. Main thread only.

#include <cstdint>
#include <functional>

#include "framework/runtime/hosted_singleton.h"

namespace sdk {
class AdsMgr;
}

namespace hub {

class AdsHelper : public fw::THostedSingleton<AdsHelper> {
public:
    static constexpr fw::THostedSingletonName kHostedSingletonName{"[Tools]/AdsHelper"};
    static constexpr std::int64_t kInterstitialSpacingMs = 60000;
    static constexpr int kRefusedOpportunities = 3;

    AdsHelper();

    // Starts the ads manager's initialisation routine, hosted by this component.
    void Init();
    void ShowInterstitial();
    // The count and install-day part of the gate; counts a refused opportunity (not flushed).
    bool CheckAndUpdateCount();
    // `callback` gets whether the reward was earned; false when no ad was shown.
    bool ShowReward(std::function<void(bool)> callback);

    // The manager it drives: the process-wide one unless another is handed in (it must outlive
    // this helper).
    void UseAdsMgr(sdk::AdsMgr& ads) { m_Ads = &ads; }
    // Wall-clock milliseconds of the last interstitial shown in this run; 0 before any.
    std::int64_t lastTime() const { return _lastTime; }

private:
    sdk::AdsMgr* m_Ads;  // not owned
    std::int64_t _lastTime = 0;
};

}  // namespace hub
