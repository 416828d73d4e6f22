/*
 * Moves the cloud in Update and redraws its path whenever it passes a side of the area. The first
 * path starts where the object was placed; later ones start at an edge.
 */
#include "framework/ui/anim/cloud_anim.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "framework/util/random_helper.h"

namespace fw {

const engine::TypeInfo& CloudAnim::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<CloudAnim>("CloudAnim", &engine::Behaviour::StaticType())
                                             .Field("m_Rect", &CloudAnim::m_Rect)
                                             .Field("m_SpeedX", &CloudAnim::m_SpeedX)
                                             .Field("m_R", &CloudAnim::m_R);
    return info;
}

void CloudAnim::Awake() {
    // Each base height is drawn from this stored origin, so heights do not add up over many paths.
    m_Origin = GetTransform().LocalPosition();
    PickPath(false);
}

void CloudAnim::PickPath(bool reenter) {
    m_BaseY = m_Origin.y + static_cast<float>(RandomHelper::Range(10, 100));
    m_Speed = std::trunc(RandomHelper::Range(30.0f, m_SpeedX));
    m_MoveLeft = RandomHelper::Range(0, 10) > 5;
    m_R = RandomHelper::Range(15.0f, m_Rect.height);
    if (reenter) {
        const float x = m_MoveLeft ? m_Rect.x + m_Rect.width : m_Rect.x;
        GetTransform().SetLocalPosition({x, m_BaseY, 0});
    }
}

void CloudAnim::Update() {
    engine::Transform& t = GetTransform();
    engine::Vector3 p = t.LocalPosition();
    p.x += (m_MoveLeft ? -m_Speed : m_Speed) * engine::Time::DeltaTime();
    // The height follows x, not time, so a faster cloud bobs faster; one wave spans about 209
    // units.
    p.y = m_BaseY + m_R * std::sin(0.03f * p.x);
    t.SetLocalPosition(p);
    // Strict comparisons keep a cloud placed exactly on the edge from counting as outside.
    if (p.x < m_Rect.x || p.x > m_Rect.x + m_Rect.width) PickPath(true);
}

}  // namespace fw
