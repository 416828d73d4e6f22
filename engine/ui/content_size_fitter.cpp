/*
 * Resizes an object's own rect to its minimum or preferred layout size. Changing a fit mode, and
 * the hooks in the header, only mark the layout for a rebuild; the resize itself happens in Fit
 * when the layout pass calls the two SetLayout methods.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/scene_object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const TypeInfo& ContentSizeFitter::StaticType() {
    static const TypeInfo info = TypeInfo::Make<ContentSizeFitter>("ContentSizeFitter", &Behaviour::StaticType())
                                     .Field("horizontalFit", &ContentSizeFitter::m_Horizontal)
                                     .Field("verticalFit", &ContentSizeFitter::m_Vertical);
    return info;
}

void ContentSizeFitter::SetDirty() {
    // Before awake or in an inactive hierarchy nothing is marked; OnEnable marks the rect later.
    if (!IsAwake() || !Owner().ActiveInHierarchy()) return;
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (m == m_Horizontal) return;
    m_Horizontal = m;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (m == m_Vertical) return;
    m_Vertical = m;
    SetDirty();
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? m_Horizontal : m_Vertical;
    // An unconstrained axis keeps whatever size it already has.
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = GetRectTransform();
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
