#pragma once
// The attribution adapter: starts the attribution SDK with the app token (sandbox in the debug
// application mode, production otherwise), tracks event tokens and ad revenue; reports with
// parameters do nothing.

#include "engine/core/ref.h"
#include "engine/vendor/attribution_sdk.h"
#include "sdk/events/adjust_component.h"
#include "sdk/events/name_only_event_adapter.h"

namespace sdk {

class AdjustAdapter : public NameOnlyEventAdapter {
public:
    using NameOnlyEventAdapter::ReportEvent;

    // Main thread: creates the scene object "Adjust" (kept across scenes) with the SDK's component.
    void Init(EventPlatform plat, std::string_view appId) override;
    // The event token; any thread.
    void ReportEvent(std::string_view eventName) override;

    // Any thread.
    void TrackAdRevenue(const engine::vendor::AttributionAdRevenue& revenue);

private:
    engine::Ref<AdjustComponent> m_Adjust;  // on the object "Adjust", owned by the scene
};

}  // namespace sdk
