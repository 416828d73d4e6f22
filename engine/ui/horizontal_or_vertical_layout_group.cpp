/*
 * Measures and places children in a row or a column through two shared routines that handle one
 * axis at a time (0 is x, 1 is y). CalcAlongAxis combines the children's sizes and hands the
 * totals to SetLayoutInputForAxis; SetChildrenAlongAxis uses those totals to share out the room
 * and position the children. An axis must therefore be calculated before it is placed. The row and
 * column classes differ only in the isVertical flag they pass.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const TypeInfo& HorizontalOrVerticalLayoutGroup::StaticType() {
    static const TypeInfo info =
        TypeInfo::Make<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup", &LayoutGroup::StaticType())
            .Field("spacing", &HorizontalOrVerticalLayoutGroup::m_Spacing)
            .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
            .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
            .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
            .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
            .Field("childScaleWidth", &HorizontalOrVerticalLayoutGroup::childScaleWidth)
            .Field("childScaleHeight", &HorizontalOrVerticalLayoutGroup::childScaleHeight)
            .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
    return info;
}

const TypeInfo& HorizontalLayoutGroup::StaticType() {
    static const TypeInfo info = TypeInfo::Make<HorizontalLayoutGroup>(
        "HorizontalLayoutGroup", &HorizontalOrVerticalLayoutGroup::StaticType());
    return info;
}

const TypeInfo& VerticalLayoutGroup::StaticType() {
    static const TypeInfo info =
        TypeInfo::Make<VerticalLayoutGroup>("VerticalLayoutGroup", &HorizontalOrVerticalLayoutGroup::StaticType());
    return info;
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
    // An unchanged value returns here, so setting the same spacing repeatedly does not dirty the
    // layout.
    if (s == m_Spacing) return;
    m_Spacing = s;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                 bool forceExpand, float& min, float& preferred, float& flexible) const {
    // An uncontrolled child counts its size delta as both minimum and preferred, so the totals
    // reserve the room it already takes.
    if (!controlSize) {
        min = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: they get a share of the surplus as a wider slot, while
    // their own size stays as it is.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = static_cast<float>(axis == 0 ? m_Padding.Horizontal() : m_Padding.Vertical());
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when the axis runs across the line of children: y for a row, x for a column. The
    // exclusive or covers all four pairings.
    const bool alongOther = isVertical ^ (axis == 1);
    const auto& children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        const float scale = useScale ? (axis == 0 ? child->LocalScale().x : child->LocalScale().y) : 1.0f;
        // Across the line the children sit side by side, so the group needs room for the largest
        // one plus padding, not for their sum.
        if (alongOther) {
            totalMin = std::max(min * scale + padding, totalMin);
            totalPreferred = std::max(preferred * scale + padding, totalPreferred);
            totalFlexible = std::max(flexible * scale, totalFlexible);
        } else {
            totalMin += min * scale + m_Spacing;
            totalPreferred += preferred * scale + m_Spacing;
            totalFlexible += flexible * scale;
        }
    }
    // The loop adds a gap after each child, but n children have n - 1 gaps. With padding 20,
    // spacing 10 and widths 50 and 70 the sum is 20 + 60 + 80 = 160, less 10 gives 150.
    if (!alongOther && !children.empty()) {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    // Keeps preferred from dropping below minimum, as SetChildrenAlongAxis divides by their
    // difference.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect r = GetRectTransform().GetRect();
    const float size = axis == 0 ? r.width : r.height;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOther = isVertical ^ (axis == 1);
    const float padding = static_cast<float>(axis == 0 ? m_Padding.Horizontal() : m_Padding.Vertical());
    const auto& rectChildren = RectChildren();
    // With three children reversed, k = 0 reads index 2. CalcAlongAxis needs no such order, since
    // its sums and maxima do not depend on it.
    const std::size_t count = rectChildren.size();
    // The children in arrangement order (last first when reversed), read in place.
    auto childAt = [&](std::size_t k) { return rectChildren[reverseArrangement ? count - 1 - k : k]; };
    auto scaleOf = [&](const RectTransform& c) {
        return useScale ? (axis == 0 ? c.LocalScale().x : c.LocalScale().y) : 1.0f;
    };
    auto sizeOf = [axis](const RectTransform& c) { return axis == 0 ? c.SizeDelta().x : c.SizeDelta().y; };

    if (alongOther) {
        const float inner = size - padding;
        for (std::size_t k = 0; k < count; ++k) {
            RectTransform* child = childAt(k);
            float min, preferred, flexible;
            ChildSizes(*child, axis, control, expand, min, preferred, flexible);
            const float scale = scaleOf(*child);
            // The slot is the inner size, limited to preferred unless the child is flexible. With
            // size 200, padding 20, minimum 50 and preferred 120 it is 120 when flexible is 0, and
            // 180 when flexible is 1.
            const float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            const float start = StartOffset(axis, required * scale);
            // An uncontrolled child keeps its size and is aligned within its slot: a child of 100
            // in a slot of 180 with alignment 0.5 moves in by 40.
            if (control) SetChildAlongAxis(*child, axis, start, required, scale);
            else SetChildAlongAxis(*child, axis, start + (required - sizeOf(*child)) * alignment, sizeOf(*child), scale);
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top);
    float flexibleMultiplier = 0;
    const float surplus = size - TotalPreferred(axis);
    // Surplus is either left empty, with the whole block aligned in it, or divided by flexible
    // weight. A surplus of 200 over weights 1 and 3 gives a multiplier of 50, so the children grow
    // by 50 and 150.
    if (surplus > 0) {
        if (TotalFlexible(axis) == 0) pos = StartOffset(axis, TotalPreferred(axis) - padding);
        else if (TotalFlexible(axis) > 0) flexibleMultiplier = surplus / TotalFlexible(axis);
    }
    // Says how far the children get from minimum to preferred when room is short. With size 150,
    // total minimum 100 and total preferred 200 it is 0.5, so a child with sizes 40 and 80 gets
    // 60. Equal totals skip the division by zero.
    float minMaxLerp = 0;
    if (TotalMin(axis) != TotalPreferred(axis))
        minMaxLerp = Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (std::size_t k = 0; k < count; ++k) {
        RectTransform* child = childAt(k);
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        const float scale = scaleOf(*child);
        float childSize = LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control) SetChildAlongAxis(*child, axis, pos, childSize, scale);
        else SetChildAlongAxis(*child, axis, pos + (childSize - sizeOf(*child)) * alignment, sizeOf(*child), scale);
        // Advances by the scaled size, matching how CalcAlongAxis summed the children, while
        // spacing is not scaled.
        pos += childSize * scale + m_Spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base step runs before CalcAlongAxis reads RectChildren(); the vertical calculation makes
    // no such call, so the horizontal one is expected first.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

}  // namespace engine
