/*
 * Rebuilds a one-quad mesh on four chosen corner positions, keeping each corner's texture
 * coordinates.
 */
#include "framework/ui/ui_mesh_modify.h"

namespace fw {

const engine::TypeInfo& UIMeshModify::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<UIMeshModify>("UIMeshModify", &engine::Behaviour::StaticType())
            .Field("m_BindPos", &UIMeshModify::m_BindPos);
    return info;
}

void UIMeshModify::ModifyMesh(engine::VertexHelper& vh) {
    if (m_BindPos.size() < 4) return;
    // Held as a separate vector, so the old vertices can still be read after vh.Clear().
    const std::vector<engine::UIVertex> stream = vh.GetUIVertexStream();
    if (stream.size() != 6) return;  // not a single quad
    vh.Clear();
    // Stream vertices 0, 1, 2 and 4 are the quad's four corners.
    constexpr int kCorners[4] = {0, 1, 2, 4};
    // Only uv0 is carried over; the vertex colour becomes opaque white whatever it was before.
    for (int i = 0; i < 4; ++i) {
        vh.AddVert(m_BindPos[static_cast<std::size_t>(i)], engine::Color32{255, 255, 255, 255},
                   stream[static_cast<std::size_t>(kCorners[i])].uv0);
    }
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(0, 2, 3);
}

}  // namespace fw
