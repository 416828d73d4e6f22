#pragma once
// LayoutGroup: the base of components that place their children (active rect-transform children
// not marked ignoreLayout) inside their own rect, less the padding; as a layout element it
// reports the size the children need. Children are anchored at the group's top-left.

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/field_table.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/text_generator.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(RectOffset, left, right, top, bottom)

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
    TOVEX_COMPONENT_TYPE()

public:
    RectOffset Padding() const { return m_Padding; }
    void SetPadding(RectOffset p);
    TextAnchor ChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor a);

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return m_TotalMin[0]; }
    float PreferredWidth() const override { return m_TotalPreferred[0]; }
    float FlexibleWidth() const override { return m_TotalFlexible[0]; }
    float MinHeight() const override { return m_TotalMin[1]; }
    float PreferredHeight() const override { return m_TotalPreferred[1]; }
    float FlexibleHeight() const override { return m_TotalFlexible[1]; }

    // Queues this group's layout for the frame's rebuild.
    void SetDirty();

protected:
    LayoutGroup() = default;
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void OnTransformChildrenChanged() override { SetDirty(); }

    const std::vector<RectTransform*>& RectChildren() const { return m_RectChildren; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float TotalMin(int axis) const { return m_TotalMin[axis]; }
    float TotalPreferred(int axis) const { return m_TotalPreferred[axis]; }
    float TotalFlexible(int axis) const { return m_TotalFlexible[axis]; }
    float AlignmentOnAxis(int axis) const;
    // Offset from the padded edge that places content of this size per the child alignment.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places the child at `pos` from the top (vertical) or left (horizontal) edge, `size` long.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale = 1);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;

private:
    std::vector<RectTransform*> m_RectChildren;
    float m_TotalMin[2] = {0, 0};
    float m_TotalPreferred[2] = {0, 0};
    float m_TotalFlexible[2] = {0, 0};
};

}  // namespace engine
