#pragma once
// PositionAdjuster: opens a small panel (m_Root) at the touch point inside the rectangle of the
// object carrying the component: the pivot turns towards the screen's centre so the panel opens
// away from the nearer edges, then the panel pops from scale 0 to 1.
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace engine {
class RectTransform;
}

namespace fw {

class PositionAdjuster : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    PositionAdjuster() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::RectTransform> m_Root;  // the panel that is moved
    engine::Vector2 m_Offset;                   // canvas units added to the local position
    float m_AnimTime = 0.2f;                    // seconds of the pop; 0 or less: none
    engine::Ease m_AnimEase = engine::Ease::OutQuint;
    engine::Vector2 m_CenterVec{0.5f, 0.5f};    // pivot before the adjustment

    // Places m_Root at the current pointer position (nothing without a root or a UI camera).
    void AdjustPosition();

protected:
    void Awake() override;

private:
    engine::Rect m_ParentRect;  // the carrying object's rect, taken at creation
};

}  // namespace fw
