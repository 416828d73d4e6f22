#pragma once
// Lays the children out in one row (horizontal) or column (vertical), `spacing` apart. Along the
// other axis each child fills the padded rect or keeps its size, aligned by childAlignment.
// childControlWidth/Height: the group sets the child's size from its layout sizes (minimum,
// preferred, then flexible share of the surplus); otherwise the child keeps its size.
// childForceExpand: children take a flexible share (at least 1) of the surplus.

#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    TOVEX_COMPONENT_TYPE()

public:
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float s);
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

    float m_Spacing = 0;

private:
    void ChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                    float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    TOVEX_COMPONENT_TYPE()

public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    TOVEX_COMPONENT_TYPE()

public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

}  // namespace engine
