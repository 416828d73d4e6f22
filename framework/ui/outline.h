#pragma once
// Outline: draws its graphic four more times in effectColor, shifted by effectDistance to each
// diagonal, under the graphic itself, so the picture gets a coloured rim. With useGraphicAlpha
// the copies take the graphic's own vertex alpha times effectColor's. Switching it on or off
// rebuilds the graphic's mesh.
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace fw {

class Outline : public engine::Behaviour, public engine::IMeshModifier {
    TOVEX_COMPONENT_TYPE()

public:
    Outline() : engine::Behaviour(engine::kHookNone) {}

    engine::Color32 effectColor{0, 0, 0, 128};
    engine::Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    void ModifyMesh(engine::VertexHelper& vh) override;

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace fw
