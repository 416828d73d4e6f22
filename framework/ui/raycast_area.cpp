/*
 * Registers two graphics with empty meshes and gives RaycastArea its layer during the mesh
 * rebuild.
 */
#include "framework/ui/raycast_area.h"

#include "engine/core/scene_object.h"

namespace fw {

const engine::TypeInfo& RaycastArea::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<RaycastArea>("RaycastArea", &engine::Graphic::StaticType());
    return info;
}

const engine::TypeInfo& RaycastTarget::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<RaycastTarget>("RaycastTarget", &engine::Graphic::StaticType());
    return info;
}

void RaycastArea::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    // Repeated on each rebuild, so a layer set from elsewhere lasts only until the next one.
    Owner().SetLayer(kHiddenUILayer);
}

}  // namespace fw
