/*
 * Keeps an object at a position derived from another transform, and can turn it as well. Follow
 * does the work, both from the per-frame hook and directly when a target is assigned, so a new
 * target takes effect without waiting a frame. With no target the object stays where it is.
 */
#include "framework/ui/follow_target.h"

#include "engine/core/transform.h"

#include <cmath>

namespace fw {

const engine::TypeInfo& FollowTarget::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<FollowTarget>("FollowTarget", &engine::Behaviour::StaticType())
            .Field("m_Target", &FollowTarget::m_Target)
            .Field("m_Offset", &FollowTarget::m_Offset)
            .Field("m_Axis", &FollowTarget::m_Axis)
            .Field("m_LookAtTarget", &FollowTarget::m_LookAtTarget);
    return info;
}

namespace {

constexpr float kDegrees = 57.29577951308232f;

// The rotation that turns +z towards `forward` with +y kept up (identity for a zero vector).
engine::Quaternion LookRotation(engine::Vector3 forward) {
    const float length = std::sqrt(forward.x * forward.x + forward.y * forward.y + forward.z * forward.z);
    if (length <= 0) return engine::Quaternion::Identity();
    // Negated because a positive pitch tips +z downwards: straight up gives asin(1), so -90
    // degrees.
    const float pitch = -std::asin(forward.y / length) * kDegrees;
    const float yaw = std::atan2(forward.x, forward.z) * kDegrees;
    return engine::Quaternion::Euler(pitch, yaw, 0);
}

}  // namespace

void FollowTarget::target(engine::Transform* target) {
    m_Target = target;
    Follow();
}

void FollowTarget::Follow() {
    engine::Transform* target = m_Target.Get();
    if (!target) return;
    const engine::Vector3 p = target->Position();
    GetTransform().SetPosition(
        {p.x * m_Axis.x + m_Offset.x, p.y * m_Axis.y + m_Offset.y, p.z * m_Axis.z + m_Offset.z});
    if (m_LookAtTarget) {
        // The direction comes from the offset alone, not from the two positions. An offset of (0,
        // 5, -10) looks along (0, -5, 10), a pitch of about 26.6 degrees down with no yaw.
        GetTransform().SetRotation(LookRotation({-m_Offset.x, -m_Offset.y, -m_Offset.z}));
    }
}

}  // namespace fw
