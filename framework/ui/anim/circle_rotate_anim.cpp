/*
 * StartAction, also run by a press, loads the decay and amplitude and restarts phase and time;
 * Update then turns the target step by step until the amplitude is used up and calls OnFinish.
 */
#include "framework/ui/anim/circle_rotate_anim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/time/time.h"
#include "framework/util/random_helper.h"

namespace fw {

const engine::TypeInfo& CircleRotateAnim::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<CircleRotateAnim>("CircleRotateAnim", &engine::Behaviour::StaticType())
            .Field("m_MaxOffsetAngle", &CircleRotateAnim::m_MaxOffsetAngle)
            .Field("m_DecalFactor", &CircleRotateAnim::m_DecalFactor)
            .Field("m_RotateSpeed", &CircleRotateAnim::m_RotateSpeed)
            .Field("m_RandomDecalFactor", &CircleRotateAnim::m_RandomDecalFactor)
            .Field("m_Target", &CircleRotateAnim::m_Target);
    return info;
}

void CircleRotateAnim::OnEnable() {
    if (engine::Transform* target = m_Target.Get()) target->SetLocalRotation(engine::Quaternion::Identity());
}

void CircleRotateAnim::StartAction() {
    if (m_RandomDecalFactor) {
        m_Decay = std::max(m_DecalFactor + static_cast<float>(RandomHelper::Range(-5, 5)), 2.0f);
        m_Amplitude = std::max(m_MaxOffsetAngle + static_cast<float>(RandomHelper::Range(-10, 10)), 5.0f);
    } else {
        // Without the random draw the decay is used as set, so it must be positive for the swing
        // to end: 45 degrees at 10 per second lasts 4.5 seconds.
        m_Decay = m_DecalFactor;
        m_Amplitude = m_MaxOffsetAngle;
    }
    m_Phase = 0;
    m_Elapsed = 0;
    m_Running = true;
}

void CircleRotateAnim::Update() {
    if (!m_Running) return;
    const float a = m_Amplitude - m_Elapsed * m_Decay;
    if (a <= 0) {
        // Cleared before the callback, so OnFinish may call StartAction and the new swing keeps
        // running.
        m_Running = false;
        if (OnFinish) OnFinish();
        return;
    }
    const float dt = engine::Time::DeltaTime();
    const float angle = a * std::sin(m_Phase * engine::kDeg2Rad);
    m_Phase += m_RotateSpeed * dt;
    m_Elapsed += dt;
    if (engine::Transform* target = m_Target.Get()) {
        // Turning by the change in angle keeps other rotation on the target. A new swing starts at
        // angle 0, so its first step takes off what the previous one left.
        target->SetLocalRotation(target->LocalRotation() *
                                 engine::Quaternion::AngleAxis(angle - m_LastAngle, {0, 0, 1}));
    }
    m_LastAngle = angle;
}

}  // namespace fw
