#pragma once
// AlphaGradient: each frame fades its graphic by its place among its siblings: with n siblings
// and step s = min(m_MaxStep, 1 / n), the last sibling gets alpha 1 - s and each earlier one s
// less, down to a floor of 0.2.
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace engine {
class Graphic;
}

namespace fw {

class AlphaGradient : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    AlphaGradient() : engine::Behaviour(engine::kHookUpdate) {}

    engine::Ref<engine::Graphic> m_Target;  // the same object's graphic when unset
    float m_MaxStep = 0.2f;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace fw
