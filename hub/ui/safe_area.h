#pragma once
// SafeArea: fits a stretched rectangle below the device's top screen cut-out, once, when the
// component is created. The left and right edges stay on the anchors; the top edge sits
// m_SafeAreaTopOffset below the safe area's top, the bottom edge m_SafeAreaBottomOffset above the
// lower anchor (the bottom part of the safe area is not used). Offsets are canvas units.

#include "engine/core/component.h"
#include "engine/core/field_table.h"

namespace hub {

class SafeArea : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    SafeArea() : engine::Behaviour(engine::kHookNone) {}

    float m_SafeAreaTopOffset = 0;
    float m_SafeAreaBottomOffset = 0;

    // Applies the fit now (creation does it once by itself).
    void Fit();

protected:
    void Awake() override { Fit(); }
};

}  // namespace hub
