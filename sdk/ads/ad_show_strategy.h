#pragma once
// Show strategies: given the units of one placement, pick a ready one, ask it to show and return
// it (null when none was shown). Main thread. Each readiness question may start a reload.

#include <memory>

#include "sdk/ads/ads_mgr.h"

namespace sdk {

class BaseAdShowStrategy {
public:
    virtual ~BaseAdShowStrategy() = default;
    virtual std::shared_ptr<BaseAd> ShowAd(AdList* list) = 0;
};

// Sorts the list in place by priority, lower first (stable: equal priorities keep their order),
// and shows the first ready unit.
class AdPriorityShowStrategy : public BaseAdShowStrategy {
public:
    std::shared_ptr<BaseAd> ShowAd(AdList* list) override;
};

// Draws which of the Admob and TradPlus units go first, by the Admob entry's rate (percent), and
// shows the first ready unit of that platform, else of the other. Units of other platforms are
// left out. `mgr` outlives the strategy.
class AdPlatformRateShowStrategy : public BaseAdShowStrategy {
public:
    explicit AdPlatformRateShowStrategy(AdsMgr& mgr) : m_Mgr(mgr) {}
    std::shared_ptr<BaseAd> ShowAd(AdList* list) override;

private:
    AdsMgr& m_Mgr;
};

}  // namespace sdk
