#pragma once
// The attribution SDK's component on the scene object "Adjust": the SDK settings copied into its
// configuration at start (the component's own defaults).

#include "engine/core/component.h"
#include "engine/vendor/attribution_sdk.h"

namespace sdk {

class AdjustComponent : public engine::Behaviour {
public:
    AdjustComponent() : engine::Behaviour(engine::kHookNone) {}

    engine::vendor::AttributionSettings settings;
};

}  // namespace sdk
