#pragma once
// The MAX mediation adapter. The SDK's initialised callback may arrive on its delivery thread; the
// adapter moves the unit creation and first loads to the main thread.

#include "sdk/ads/base_ad_platform_adapter.h"

namespace fw {
class ThreadMgr;
}

namespace sdk {

class MaxAdapter : public BaseAdPlatformAdapter {
public:
    using BaseAdPlatformAdapter::BaseAdPlatformAdapter;

    // Main thread.
    void Init(const AdPlatformConfig& config) override;
    // Main thread: a new unit of the configuration's type, started, kept and filed with the
    // manager; another type is skipped.
    void InitAd(const AdConfig& config) override;

private:
    void OnSdkInitialized();

    engine::vendor::Subscription m_InitSubscription;
};

}  // namespace sdk
