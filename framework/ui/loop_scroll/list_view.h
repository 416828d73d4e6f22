#pragma once
// ListView: the recycling scroll list along one axis (m_Direction). Cell sizes come from the
// content's layout: a grid layout's cell size, else each cell's preferred width or height, plus the
// content's spacing. A vertical list needs a grid constrained by a fixed column count (or none), a
// horizontal one a grid constrained by a fixed row count; anything else is logged as unsupported.

#include "framework/ui/loop_scroll/loop_scroll_rect.h"

namespace fw {

class ListView : public LoopScrollRect {
    TOVEX_COMPONENT_TYPE()

public:
    float GetSize(engine::RectTransform& cell) override;
    float GetDimension(engine::Vector2 v) override;
    engine::Vector2 GetVector(float value) override;

protected:
    void Start() override;
    bool UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds) override;

private:
    // Grows the threshold past a row of `size` just added; true when a row was added.
    bool Added(float size);

    engine::Vector2 m_TempVector;  // the last result of GetVector
};

}  // namespace fw
