#pragma once
// ProgressPositionSetter: moves a marker between two local positions by the progress; values
// outside 0..1 place it beyond the ends.
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace fw {

class ProgressPositionSetter : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    ProgressPositionSetter() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::Transform> m_Target;
    engine::Vector3 m_StartLocalPosition;
    engine::Vector3 m_EndLocalPosition;

    float progress() const { return m_Progress; }
    // Stores the value (not clamped) and moves the marker.
    void progress(float value);

private:
    float m_Progress = 0;
};

}  // namespace fw
