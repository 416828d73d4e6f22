#pragma once
// LayoutElement: overrides the layout sizes of its object (values below 0 leave them to the
// other elements) with priority 1, or takes the object out of its parent's layout.

#include "engine/core/field_table.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
    TOVEX_COMPONENT_TYPE()

public:
    bool IgnoreLayout() const override { return m_Ignore; }
    void SetIgnoreLayout(bool v);
    float MinWidth() const override { return m_Min.x; }
    float MinHeight() const override { return m_Min.y; }
    float PreferredWidth() const override { return m_Preferred.x; }
    float PreferredHeight() const override { return m_Preferred.y; }
    float FlexibleWidth() const override { return m_Flexible.x; }
    float FlexibleHeight() const override { return m_Flexible.y; }
    int LayoutPriority() const override { return m_Priority; }
    void SetMinSize(Vector2 v);
    void SetPreferredSize(Vector2 v);
    void SetFlexibleSize(Vector2 v);
    void SetLayoutPriority(int p);

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnTransformParentChanged() override { SetDirty(); }

private:
    void SetDirty();
    bool m_Ignore = false;
    Vector2 m_Min{-1, -1};
    Vector2 m_Preferred{-1, -1};
    Vector2 m_Flexible{-1, -1};
    int m_Priority = 1;
};

}  // namespace engine
