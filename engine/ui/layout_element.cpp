/*
 * Stores layout sizes for one object and asks for a rebuild whenever a setter really changes a
 * value. The setters and the enable, disable and parent-change hooks all pass through SetDirty.
 */
#include "engine/ui/layout_element.h"

#include "engine/core/scene_object.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine {

const TypeInfo& LayoutElement::StaticType() {
    // Fields are bound to the members directly, past the setters and their rebuild request;
    // OnEnable makes that request.
    static const TypeInfo info = TypeInfo::Make<LayoutElement>("LayoutElement", &Behaviour::StaticType())
                                     .Field("ignoreLayout", &LayoutElement::m_Ignore)
                                     .Field("minSize", &LayoutElement::m_Min)
                                     .Field("preferredSize", &LayoutElement::m_Preferred)
                                     .Field("flexibleSize", &LayoutElement::m_Flexible)
                                     .Field("layoutPriority", &LayoutElement::m_Priority);
    return info;
}

void LayoutElement::SetDirty() {
    // Before waking or in an inactive hierarchy nothing is marked; the value is kept and OnEnable
    // marks the layout later.
    if (!IsAwake() || !Owner().ActiveInHierarchy()) return;
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void LayoutElement::SetIgnoreLayout(bool v) {
    // An unchanged value costs no rebuild.
    if (v == m_Ignore) return;
    m_Ignore = v;
    SetDirty();
}
void LayoutElement::SetMinSize(Vector2 v) {
    if (v == m_Min) return;
    m_Min = v;
    SetDirty();
}
void LayoutElement::SetPreferredSize(Vector2 v) {
    if (v == m_Preferred) return;
    m_Preferred = v;
    SetDirty();
}
void LayoutElement::SetFlexibleSize(Vector2 v) {
    if (v == m_Flexible) return;
    m_Flexible = v;
    SetDirty();
}
void LayoutElement::SetLayoutPriority(int p) {
    if (p == m_Priority) return;
    m_Priority = p;
    SetDirty();
}

}  // namespace engine
