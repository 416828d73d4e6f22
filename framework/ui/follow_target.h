#pragma once
// FollowTarget: after each frame's updates puts its object at the target's world position times
// m_Axis plus m_Offset, component by component (an axis of 0 pins that coordinate to the offset).
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace fw {

class FollowTarget : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    FollowTarget() : engine::Behaviour(engine::kHookLateUpdate) {}

    engine::Vector3 m_Offset;
    engine::Vector3 m_Axis{1, 1, 1};
    bool m_LookAtTarget = false;  // also turn to look along -m_Offset

    engine::Transform* target() const { return m_Target.Get(); }
    // Also applies the follow at once.
    void target(engine::Transform* target);

protected:
    void LateUpdate() override { Follow(); }

private:
    void Follow();
    engine::Ref<engine::Transform> m_Target;
};

}  // namespace fw
