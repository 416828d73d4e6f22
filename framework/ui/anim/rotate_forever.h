#pragma once
// Spins a transform for ever about its local z axis (or y), one turn every m_Duration seconds,
// started each time the component is enabled. A restart replaces the running spin.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace fw {

class RotateForever : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()
public:
    RotateForever() : engine::Behaviour(engine::kHookNone) {}

    // The spun transform; this component's own when unset.
    engine::Ref<engine::Transform> m_Target;
    float m_Duration = 5;
    bool clockwise = true;
    bool y_Axis = false;

    // Kills the running spin, then spins `target` (this component's transform when null) by -360°
    // (clockwise) or 360° per turn, Linear, endless, linked to this component's object.
    void StartAnim(engine::Transform* target);
    const engine::Tween& tweener() const { return m_Tweener; }

protected:
    void OnEnable() override { StartAnim(m_Target.Get()); }

private:
    engine::Tween m_Tweener;
};

}  // namespace fw
