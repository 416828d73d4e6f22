/*
 * Recomputes a graphic's alpha from its sibling position every frame, so reordering or adding
 * siblings shows at the next update.
 */
#include "framework/ui/alpha_gradient.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"

namespace fw {

const engine::TypeInfo& AlphaGradient::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<AlphaGradient>("AlphaGradient", &engine::Behaviour::StaticType())
            .Field("m_Target", &AlphaGradient::m_Target)
            .Field("m_MaxStep", &AlphaGradient::m_MaxStep);
    return info;
}

void AlphaGradient::Awake() {
    if (!m_Target) m_Target = Owner().GetComponent<engine::Graphic>();
}

void AlphaGradient::Update() {
    engine::Graphic* graphic = m_Target.Get();
    engine::SceneObject* parent = Owner().Parent();
    if (!graphic || !parent) return;
    const int n = parent->ChildCount();
    const int i = Owner().SiblingIndex();
    const float s = std::min(m_MaxStep, 1.0f / static_cast<float>(n));
    engine::Color c = graphic->GetColor();
    // With 4 siblings and a maximum step of 0.2, s is 0.2 and the alphas run 0.2, 0.4, 0.6, 0.8.
    // With 10, s is 0.1 and the first would reach 0, so the floor holds it at 0.2.
    c.a = std::max(std::min(1 - s * static_cast<float>(n - i), 1.0f), 0.2f);
    graphic->SetColor(c);
}

}  // namespace fw
