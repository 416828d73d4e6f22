/*
 * Copies the target's size to its own rect by polling in Update, so no change notification is
 * needed.
 */
#include "framework/ui/size_adjuster.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace fw {

const engine::TypeInfo& SizeAdjuster::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SizeAdjuster>("SizeAdjuster", &engine::Behaviour::StaticType())
            .Field("m_Target", &SizeAdjuster::m_Target)
            .Field("m_Offset", &SizeAdjuster::m_Offset);
    return info;
}

// On an object with a plain transform the cast gives null, and Update then does nothing.
void SizeAdjuster::Awake() { m_SelfTransform = dynamic_cast<engine::RectTransform*>(&Owner().GetTransform()); }

void SizeAdjuster::Update() {
    engine::RectTransform* target = m_Target.Get();
    engine::RectTransform* self = m_SelfTransform.Get();
    if (!target || !self) return;
    const engine::Rect r = target->GetRect();
    // A target of 300 by 80 with offset (20, 10) gives 320 by 90.
    self->SetSizeDelta({r.width + m_Offset.x, r.height + m_Offset.y});
}

}  // namespace fw
