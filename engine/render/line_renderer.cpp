/*
 * Turns a list of points into a ribbon of triangles and hands it to the renderer as a single draw
 * item. The setters here only store a value and call Changed(); the geometry is made in Rebuild(),
 * which reads the points, widths and colours and fills m_Mesh. Collect() then adds the material
 * and, for local-space points, the object's transform, so that flag affects the matrix and not the
 * vertices.
 */
#include "engine/render/line_renderer.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_codecs.h"

namespace engine {

const TypeInfo& LineRenderer::StaticType() {
    static const TypeInfo info = TypeInfo::Make<LineRenderer>("LineRenderer", &Behaviour::StaticType())
                                     .Property("positions", &LineRenderer::Positions, &LineRenderer::SetPositions)
                                     .Property("useWorldSpace", &LineRenderer::UseWorldSpace, &LineRenderer::SetUseWorldSpace)
                                     .Property("startWidth", &LineRenderer::StartWidth, &LineRenderer::SetStartWidth)
                                     .Property("endWidth", &LineRenderer::EndWidth, &LineRenderer::SetEndWidth)
                                     .Property("startColor", &LineRenderer::StartColor, &LineRenderer::SetStartColor)
                                     .Property("endColor", &LineRenderer::EndColor, &LineRenderer::SetEndColor)
                                     .Property("sortingLayerName", &LineRenderer::SortingLayerName,
                                               &LineRenderer::SetSortingLayerName)
                                     .Property("sortingOrder", &LineRenderer::SortingOrder, &LineRenderer::SetSortingOrder)
                                     .Property("material", &LineRenderer::SharedMaterial, &LineRenderer::SetSharedMaterial);
    return info;
}

void LineRenderer::SetPositionCount(int count) {
    // The clamp comes before the cast because -1 as a size_t would ask for an enormous vector.
    // Growing appends default points and shrinking drops the tail.
    m_Positions.resize(static_cast<std::size_t>(std::max(0, count)));
    Changed();
}
Vector3 LineRenderer::GetPosition(int index) const {
    // An index out of range gives a default Vector3, so callers can't tell it from a stored point
    // of that value.
    if (index < 0 || index >= PositionCount()) return {};
    return m_Positions[static_cast<std::size_t>(index)];
}
void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= PositionCount()) return;
    m_Positions[static_cast<std::size_t>(index)] = position;
    Changed();
}
void LineRenderer::SetPositions(std::vector<Vector3> positions) {
    m_Positions = std::move(positions);
    Changed();
}
void LineRenderer::SetUseWorldSpace(bool world) {
    m_WorldSpace = world;
    Changed();
}
void LineRenderer::SetStartWidth(float width) {
    m_StartWidth = width;
    Changed();
}
void LineRenderer::SetEndWidth(float width) {
    m_EndWidth = width;
    Changed();
}
void LineRenderer::SetWidth(float width) {
    m_StartWidth = m_EndWidth = width;
    Changed();
}
void LineRenderer::SetStartColor(Color color) {
    m_StartColor = color;
    Changed();
}
void LineRenderer::SetEndColor(Color color) {
    m_EndColor = color;
    Changed();
}
void LineRenderer::SetSharedMaterial(MaterialPtr material) {
    m_Material = std::move(material);
    Changed();
}

// Appends two vertices per kept point, then two triangles per segment. The indices count from 0,
// so m_Mesh has to be empty on entry.
void LineRenderer::Rebuild() {
    // Points closer than this to the previous one add nothing.
    constexpr float kMinStep = 1e-5f;
    std::vector<Vector3> pts;
    pts.reserve(m_Positions.size());
    for (const Vector3& p : m_Positions) {
        // The distance is measured from the last point kept, not the last one read, so a slow
        // drift of tiny steps still adds a point once it has gone far enough.
        if (pts.empty() || Vector3::Distance(p, pts.back()) > kMinStep) pts.push_back(p);
    }
    // One distinct point has no direction to widen across, so nothing is added to the mesh.
    if (pts.size() < 2) return;
    float total = 0;
    std::vector<float> along(pts.size(), 0);
    // Running length up to each point: (0,0), (3,0), (3,4) give 0, 3, 7, so the middle point gets
    // t = 3/7 of the width and colour change.
    for (std::size_t i = 1; i < pts.size(); ++i) along[i] = total += Vector3::Distance(pts[i], pts[i - 1]);
    const auto dir = [&](std::size_t a, std::size_t b) {
        const Vector2 d = pts[b].xy() - pts[a].xy();
        const float len = d.Magnitude();
        // Two points that differ only in z have no length in xy; the fallback avoids dividing by
        // zero.
        return len > 0 ? d / len : Vector2{1, 0};
    };
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const float t = total > 0 ? along[i] / total : 0;
        const float half = LerpUnclamped(m_StartWidth, m_EndWidth, t) / 2;
        const Color32 c = Color32::From(Color::Lerp(m_StartColor, m_EndColor, t));
        // Mitre: the normal averaged over the two segments, lengthened to keep the width, capped
        // at twice the half width for sharp turns.
        Vector2 normal;
        float scale = 1;
        if (i == 0 || i + 1 == pts.size()) {
            const Vector2 d = i == 0 ? dir(0, 1) : dir(i - 1, i);
            normal = {-d.y, d.x};
        } else {
            const Vector2 d0 = dir(i - 1, i), d1 = dir(i, i + 1);
            const Vector2 n0{-d0.y, d0.x}, n1{-d1.y, d1.x};
            Vector2 m = n0 + n1;
            const float len = m.Magnitude();
            // On a full reversal the two normals cancel out, so n0 stands in; cosHalf is then 1
            // and the join keeps its plain width.
            m = len > 1e-6f ? m / len : n0;
            const float cosHalf = Vector2::Dot(m, n0);
            normal = m;
            // A 90 degree turn has cosHalf of about 0.707 and a scale of about 1.414. The cap
            // takes over from 120 degrees, where cosHalf falls to 0.5.
            scale = cosHalf > 0.5f ? 1 / cosHalf : 2.0f;
        }
        const Vector2 off = normal * (half * scale);
        const float z = pts[i].z;
        // The left side of the line gets the even index and v = 1, the right side the odd index
        // and v = 0; the triangle loop below depends on this order.
        m_Mesh.vertices.push_back({{pts[i].x + off.x, pts[i].y + off.y, z}, c, {t, 1}});
        m_Mesh.vertices.push_back({{pts[i].x - off.x, pts[i].y - off.y, z}, c, {t, 0}});
    }
    for (std::uint32_t i = 0; i + 1 < pts.size(); ++i) {
        // Segment 1 uses vertices 2, 3, 4 and 5, giving triangles 2, 3, 5 and 5, 4, 2.
        const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        m_Mesh.AddTriangle(a, b, d);
        m_Mesh.AddTriangle(d, c, a);
    }
}

void LineRenderer::Collect(const Camera& camera, DrawList& out) {
    DrawItem item;
    if (!PrepareItem(camera, item)) return;
    // World-space points need no transform, so the matrix stays as PrepareItem left it.
    if (!m_WorldSpace) item.localToWorld = GetTransform().LocalToWorld();
    item.material = m_Material;
    out.Add(std::move(item));
}

}  // namespace engine
