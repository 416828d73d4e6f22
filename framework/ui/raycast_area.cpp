#include "framework/ui/raycast_area.h"

#include "engine/core/scene_object.h"

namespace fw {

void RaycastArea::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    Owner().SetLayer(kHiddenUILayer);
}

}  // namespace fw
