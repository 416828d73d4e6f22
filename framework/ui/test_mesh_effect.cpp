/*
 * Replaces the flat quad of an image with a grid of small triangles. Update marks the image's
 * vertices dirty each frame, and ModifyMesh then reads the quad from the vertex helper, fills the
 * pooled list and hands it back to the helper. CurlTurn is not applied to that grid; it is a
 * separate calculation for callers and depends on the apex that ModifyMesh refreshes from Y.
 */
#include "framework/ui/test_mesh_effect.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "framework/util/list_pool.h"

namespace fw {

const engine::TypeInfo& TestMeshEffect::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<TestMeshEffect>("TestMeshEffect", &engine::Behaviour::StaticType())
            .Field("m_Image", &TestMeshEffect::m_Image)
            .Field("Y", &TestMeshEffect::Y)
            .Field("apex", &TestMeshEffect::apex)
            .Field("theta", &TestMeshEffect::theta)
            .Field("m_CountX", &TestMeshEffect::m_CountX)
            .Field("m_CountY", &TestMeshEffect::m_CountY);
    return info;
}

void TestMeshEffect::Awake() {
    if (!m_Image) m_Image = Owner().GetComponent<engine::Image>();
}

void TestMeshEffect::Update() {
    if (engine::Image* image = m_Image.Get()) image->SetVerticesDirty();
}

void TestMeshEffect::OnDestroy() { ListPool<engine::UIVertex>::Recycle(std::move(m_VertexList)); }

// Gives a shared empty list until the first rebuild has taken one from the pool. The reference is
// to the working list, which each rebuild clears and refills, so copy the vertices to keep them.
const std::vector<engine::UIVertex>& TestMeshEffect::vertexList() const {
    static const std::vector<engine::UIVertex> kNone;
    return m_VertexList ? *m_VertexList : kNone;
}

void TestMeshEffect::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActiveAndEnabled()) return;
    apex = {0, Y, 0};
    if (!m_VertexList) m_VertexList = ListPool<engine::UIVertex>::Allocate();
    std::vector<engine::UIVertex>& list = *m_VertexList;
    list.clear();
    const std::vector<engine::UIVertex> stream = vh.GetUIVertexStream();
    // Multiplied as long long because two large int counts would overflow before the limit is
    // checked: 100000 x 100000 is already beyond a 32-bit int.
    const long long cells = static_cast<long long>(m_CountX) * static_cast<long long>(m_CountY);
    // A refused grid, a stream of fewer than 4 vertices or a count below 1 leaves the list empty,
    // and the empty list is still handed to the helper at the end.
    if (cells > kMaxCells) {
        engine::log::Error("TestMeshEffect: a grid of {} x {} cells is more than {}", m_CountX, m_CountY, kMaxCells);
    } else if (stream.size() >= 4 && m_CountX >= 1 && m_CountY >= 1) {
        // Stream vertices 0, 1 and 2 are the quad's bottom-left, top-left and top-right corners.
        const engine::Vector3 p0 = stream[0].position, p1 = stream[1].position, p2 = stream[2].position;
        const float cellHeight = (p1.y - p0.y) / static_cast<float>(m_CountY);
        const float cellWidth = (p2.x - p1.x) / static_cast<float>(m_CountX);
        const float countX = static_cast<float>(m_CountX), countY = static_cast<float>(m_CountY);
        // Two triangles of three vertices per cell, so the default 10 x 10 grid reserves 600 and
        // the list does not reallocate while it fills.
        list.reserve(static_cast<std::size_t>(cells) * 6);
        const auto add = [&list](float x, float y, float u, float v) {
            list.push_back({{x, y, 0}, engine::Color32{255, 255, 255, 255}, {u, v}, {}});
        };
        for (int j = 0; j < m_CountY; ++j) {
            const float y0 = p0.y + cellHeight * static_cast<float>(j), y1 = y0 + cellHeight;
            // Divided from the index rather than summed up, so the last row ends at exactly 1 and
            // neighbouring rows share identical coordinates.
            const float v0 = static_cast<float>(j) / countY, v1 = static_cast<float>(j + 1) / countY;
            for (int i = 0; i < m_CountX; ++i) {
                const float x0 = p0.x + cellWidth * static_cast<float>(i), x1 = x0 + cellWidth;
                const float u0 = static_cast<float>(i) / countX, u1 = static_cast<float>(i + 1) / countX;
                // Bottom-left, top-left, top-right, then top-right, bottom-right, bottom-left:
                // both triangles wind the same way, which must hold if the order is changed.
                add(x0, y0, u0, v0);
                add(x0, y1, u0, v1);
                add(x1, y1, u1, v1);
                add(x1, y1, u1, v1);
                add(x1, y0, u1, v0);
                add(x0, y0, u0, v0);
            }
        }
    }
    vh.AddUIVertexTriangleStream(list);
}

// Keeps the point's distance r from the apex and turns it by beta around the cone; p.z is ignored.
// With theta at 30 degrees, the apex at the origin and p = (1, 0, 0), r is 1, beta is pi and the
// result is about (0, 0.5, 0.87), still at distance 1.
engine::Vector3 TestMeshEffect::CurlTurn(engine::Vector3 p) const {
    const float r = std::sqrt(p.x * p.x + (p.y - apex.y) * (p.y - apex.y));
    const float sinTheta = std::sin(theta);
    // Both values are divisors in the next line.
    if (r == 0 || sinTheta == 0) return p;
    const float beta = std::asin(p.x / r) / sinTheta;
    const float bend = sinTheta * r * sinTheta * (1 - std::cos(beta));
    return {r * sinTheta * std::sin(beta), apex.y + r - bend, std::cos(theta) * r * sinTheta * (1 - std::cos(beta))};
}

}  // namespace fw
