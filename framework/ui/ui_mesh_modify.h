#pragma once
// UIMeshModify: stretches its graphic's picture onto a free quadrilateral: the four corners become
// the first four m_BindPos entries (the graphic's local units), in the quad's corner order
// bottom-left, top-left, top-right, bottom-right. Only a graphic of one quad is changed; fewer
// than four positions, or a mesh of any other shape, leave the mesh as it is.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/ui/graphic.h"

namespace fw {

class UIMeshModify : public engine::Behaviour, public engine::IMeshModifier {
    TOVEX_COMPONENT_TYPE()

public:
    UIMeshModify() : engine::Behaviour(engine::kHookNone) {}

    std::vector<engine::Vector3> m_BindPos;

    void ModifyMesh(engine::VertexHelper& vh) override;
};

}  // namespace fw
