#pragma once
// RaycastArea: an invisible touch area. It draws nothing (its mesh is always empty) but takes
// pointer rays over its rect, and its object sits on the hidden-UI layer 10 after each rebuild.
#include "engine/core/field_table.h"
#include "engine/ui/graphic.h"

namespace fw {

class RaycastArea : public engine::Graphic {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr int kHiddenUILayer = 10;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;
};

// RaycastTarget: the same invisible touch area, left on its own layer.
class RaycastTarget : public engine::Graphic {
    TOVEX_COMPONENT_TYPE()

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};

}  // namespace fw
