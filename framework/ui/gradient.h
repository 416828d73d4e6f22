#pragma once
// Gradient: blends its graphic's vertex colours from bottomColor at the lowest vertex to topColor
// at the highest, by height. When every vertex has the same height the blend has no span and
// each vertex takes bottomColor.
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/ui/graphic.h"

namespace fw {

class Gradient : public engine::Behaviour, public engine::IMeshModifier {
    TOVEX_COMPONENT_TYPE()

public:
    Gradient() : engine::Behaviour(engine::kHookNone) {}

    engine::Color32 topColor{255, 255, 255, 255};
    engine::Color32 bottomColor{0, 0, 0, 255};

    void ModifyMesh(engine::VertexHelper& vh) override;
};

}  // namespace fw
