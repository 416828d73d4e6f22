#include "framework/ui/progress_position_setter.h"

#include "engine/core/transform.h"

namespace fw {

void ProgressPositionSetter::progress(float value) {
    m_Progress = value;
    engine::Transform* target = m_Target.Get();
    if (!target) return;
    const engine::Vector3 a = m_StartLocalPosition, b = m_EndLocalPosition;
    target->SetLocalPosition({a.x + (b.x - a.x) * value, a.y + (b.y - a.y) * value, a.z + (b.z - a.z) * value});
}

}  // namespace fw
