/*
 * Places a target transform on the line between two local positions according to a progress
 * number.
 */
#include "framework/ui/progress_position_setter.h"

#include "engine/core/transform.h"

namespace fw {

const engine::TypeInfo& ProgressPositionSetter::StaticType() {
    // m_Progress is registered through its accessors, so setting it by way of the type table also
    // moves the marker.
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<ProgressPositionSetter>("ProgressPositionSetter", &engine::Behaviour::StaticType())
            .Field("m_Target", &ProgressPositionSetter::m_Target)
            .Field("m_StartLocalPosition", &ProgressPositionSetter::m_StartLocalPosition)
            .Field("m_EndLocalPosition", &ProgressPositionSetter::m_EndLocalPosition)
            .Property("m_Progress", &ProgressPositionSetter::progress, &ProgressPositionSetter::progress);
    return info;
}

void ProgressPositionSetter::progress(float value) {
    // Stored even without a target. Between x 0 and 200, 0.25 gives 50 and 1.5 gives 300.
    m_Progress = value;
    engine::Transform* target = m_Target.Get();
    if (!target) return;
    const engine::Vector3 a = m_StartLocalPosition, b = m_EndLocalPosition;
    target->SetLocalPosition({a.x + (b.x - a.x) * value, a.y + (b.y - a.y) * value, a.z + (b.z - a.z) * value});
}

}  // namespace fw
