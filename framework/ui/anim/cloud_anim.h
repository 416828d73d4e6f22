#pragma once
// A cloud drifting across an area (local units): it moves sideways at a random speed on a sine
// wave around a random height, and picks a new path each time it leaves the area.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"

namespace fw {

class CloudAnim : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()
public:
    CloudAnim() : engine::Behaviour(engine::kHookUpdate) {}

    // The area: x, y of its lower-left corner, width, height.
    engine::Rect m_Rect;
    // Upper bound of the speed draw (units per second); the lower bound is 30.
    float m_SpeedX = 10;
    // The wave's radius; drawn again for every path.
    float m_R = 5;

protected:
    void Awake() override;
    void Update() override;

private:
    // Base y = origin y + [10, 100); speed = whole part of a draw in [30, m_SpeedX]; left with
    // probability 4/10; radius in [15, area height]. `reenter` first places the cloud at the edge
    // it enters from.
    void PickPath(bool reenter);

    engine::Vector3 m_Origin;
    float m_BaseY = 0;
    float m_Speed = 0;
    bool m_MoveLeft = false;
};

}  // namespace fw
