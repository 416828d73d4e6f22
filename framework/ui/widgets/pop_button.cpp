/*
 * Writes one of two fixed scales to the transform on pointer down and up, with no tween and no
 * stored state.
 */
#include "framework/ui/widgets/pop_button.h"

#include "engine/core/transform.h"

namespace fw {

const engine::TypeInfo& PopButton::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<PopButton>("PopButton", &engine::Behaviour::StaticType())
                                             .Field("m_ClickDownScale", &PopButton::m_ClickDownScale)
                                             .Field("m_NormalScale", &PopButton::m_NormalScale);
    return info;
}

// Both scales are absolute, not factors: an object resting at scale 2 goes to 0.95 and then to 1
// unless the fields are changed.
void PopButton::OnPointerDown(engine::PointerEventData&) { GetTransform().SetLocalScale(m_ClickDownScale); }

void PopButton::OnPointerUp(engine::PointerEventData&) { GetTransform().SetLocalScale(m_NormalScale); }

}  // namespace fw
