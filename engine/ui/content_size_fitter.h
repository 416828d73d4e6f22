#pragma once
// ContentSizeFitter: sizes its own rect (keeping the anchors) to the minimum or preferred size
// that the object's layout elements report, per axis.

#include "engine/core/field_table.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
    TOVEX_COMPONENT_TYPE()

public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode HorizontalFit() const { return m_Horizontal; }
    void SetHorizontalFit(FitMode m);
    FitMode VerticalFit() const { return m_Vertical; }
    void SetVerticalFit(FitMode m);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    void SetDirty();
    void Fit(int axis);
    FitMode m_Horizontal = FitMode::Unconstrained;
    FitMode m_Vertical = FitMode::Unconstrained;
};

}  // namespace engine
