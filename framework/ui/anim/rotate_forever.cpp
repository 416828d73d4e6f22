/*
 * Keeps one endless rotation tween on a transform, replacing it at each start.
 */
#include "framework/ui/anim/rotate_forever.h"

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"

namespace fw {

const engine::TypeInfo& RotateForever::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<RotateForever>("RotateForever", &engine::Behaviour::StaticType())
            .Field("m_Target", &RotateForever::m_Target)
            .Field("m_Duration", &RotateForever::m_Duration)
            .Field("clockwise", &RotateForever::clockwise)
            .Field("y_Axis", &RotateForever::y_Axis);
    return info;
}

void RotateForever::StartAnim(engine::Transform* target) {
    m_Tweener.Kill();
    engine::Transform& t = target ? *target : GetTransform();
    const float angle = clockwise ? -360.0f : 360.0f;
    const engine::Vector3 turn = y_Axis ? engine::Vector3{0, angle, 0} : engine::Vector3{0, 0, angle};
    // The angle is added to the current rotation, and a full turn ends where it began, so Restart
    // shows no jump. Linear keeps the speed even across that seam; an eased curve would pulse once
    // per turn.
    m_Tweener = engine::DoLocalRotate(t, turn, m_Duration, engine::RotateMode::LocalAxisAdd)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Restart)
                    .SetLink(Owner());
}

}  // namespace fw
