#pragma once
// A swing on a press: the target rocks about its own forward axis, the amplitude (degrees)
// falling linearly by the decay each second until it reaches zero.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/event_handlers.h"

namespace fw {

class CircleRotateAnim : public engine::Behaviour, public engine::IPointerDownHandler {
    TOVEX_COMPONENT_TYPE()
public:
    CircleRotateAnim() : engine::Behaviour(engine::kHookUpdate) {}

    float m_MaxOffsetAngle = 45;  // degrees
    float m_DecalFactor = 10;     // degrees per second
    float m_RotateSpeed = 10;     // phase degrees per second
    // Draws the decay (+[-5, 5), at least 2) and amplitude (+[-10, 10), at least 5) per swing.
    bool m_RandomDecalFactor = false;
    engine::Ref<engine::Transform> m_Target;
    std::function<void()> OnFinish;

    // Starts a swing, replacing a running one.
    void StartAction();
    void OnPointerDown(engine::PointerEventData&) override { StartAction(); }
    bool IsSwinging() const { return m_Running; }

protected:
    // The target's local rotation is reset.
    void OnEnable() override;
    void Update() override;

private:
    bool m_Running = false;
    float m_Decay = 0;
    float m_Amplitude = 0;
    float m_Phase = 0;    // degrees
    float m_Elapsed = 0;  // seconds
    // Kept between swings.
    float m_LastAngle = 0;
};

}  // namespace fw
