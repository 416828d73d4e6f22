/*
 * Supplies the steps layout groups share: collecting the children to place, storing the sizes to
 * report, and turning padding and alignment into child rects. Changed settings go through
 * SetDirty, which queues a rebuild rather than laying out at once. In a rebuild,
 * CalculateLayoutInputHorizontal refills the list behind RectChildren, so it has to run before
 * that list is used to sum sizes or place children.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/scene_object.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const TypeInfo& LayoutGroup::StaticType() {
    static const TypeInfo info = TypeInfo::Make<LayoutGroup>("LayoutGroup", &Behaviour::StaticType())
                                     .Field("padding", &LayoutGroup::m_Padding)
                                     .Field("childAlignment", &LayoutGroup::m_ChildAlignment);
    return info;
}

void LayoutGroup::SetPadding(RectOffset p) {
    if (p == m_Padding) return;
    m_Padding = p;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    if (a == m_ChildAlignment) return;
    m_ChildAlignment = a;
    SetDirty();
}

void LayoutGroup::SetDirty() {
    if (!IsAwake() || !Owner().ActiveInHierarchy()) return;
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_RectChildren.clear();
    for (const auto& child : Owner().Children()) {
        if (!child->ActiveInHierarchy() || child->IsDestroyRequested()) continue;
        auto* rt = ComponentCast<RectTransform>(&child->GetTransform());
        if (!rt) continue;
        bool ignore = false;
        for (const auto& c : child->Components()) {
            auto* ig = ComponentCast<ILayoutIgnorer>(c.get());
            auto* b = ComponentCast<Behaviour>(c.get());
            // An ignorer that is a Behaviour counts only while active and enabled, so disabling it
            // puts the child back into the layout at the next collection.
            if (ig && (!b || b->IsActiveAndEnabled()) && ig->IgnoreLayout()) ignore = true;
        }
        if (!ignore) m_RectChildren.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_TotalMin[axis] = totalMin;
    m_TotalPreferred[axis] = totalPreferred;
    m_TotalFlexible[axis] = totalFlexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(m_ChildAlignment);
    // Reads the enum value as row * 3 + column: 5 is column 2, giving 1 across, and row 1, giving
    // 0.5 down.
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? m_Padding.Horizontal() : m_Padding.Vertical());
    const Rect r = GetRectTransform().GetRect();
    const float available = axis == 0 ? r.width : r.height;
    const float surplus = available - required;
    // With width 200, padding 10 on both sides and content 100, the surplus is 80 and centring
    // gives 10 + 40 = 50. Oversized content makes the surplus negative, so centred content spills
    // over both ends.
    return static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale) {
    Vector2 sizeDelta = child.SizeDelta();
    Vector2 anchored = child.AnchoredPosition();
    const Vector2 pivot = child.Pivot();
    if (axis == 0) {
        sizeDelta.x = size;
        anchored.x = pos + size * pivot.x * scale;
    } else {
        sizeDelta.y = size;
        // The child hangs from the parent's top edge with y upward, so offsets are negative: pos
        // 10, size 40, pivot 0.5 and scale 1 give -30.
        anchored.y = -pos - size * (1 - pivot.y) * scale;
    }
    // Both anchors on one point make the size delta the full size, whatever the parent's size.
    child.Set({0, 1}, {0, 1}, pivot, anchored, sizeDelta);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, axis == 0 ? child.SizeDelta().x : child.SizeDelta().y);
}

}  // namespace engine
