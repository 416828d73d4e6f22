/*
 * Builds an indexed triangle list, converts it to and from a flat vertex stream, and copies it
 * into a Mesh. Indexes are not checked when added; the two reading paths, GetUIVertexStream and
 * FillMesh, skip those out of range.
 */
#include "engine/ui/vertex_helper.h"

namespace engine {

void VertexHelper::AddTriangle(int a, int b, int c) {
    m_Indices.insert(m_Indices.end(), {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                                       static_cast<std::uint32_t>(c)});
}

// Indexes start at the current vertex count, so base must be read before the push. With four
// vertices present, the triangles are 4, 5, 6 and 6, 7, 4.
void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    const int base = CurrentVertCount();
    for (const UIVertex& v : quad) m_Vertices.push_back(v);
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base + 2, base + 3, base);
}

// The stream must not be this helper's own Vertices(), because Clear would empty it before the
// copy.
void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    Clear();
    m_Vertices = stream;
    m_Indices.reserve(stream.size());
    for (std::size_t i = 0; i < stream.size(); ++i) m_Indices.push_back(static_cast<std::uint32_t>(i));
}

std::vector<UIVertex> VertexHelper::GetUIVertexStream() const {
    std::vector<UIVertex> out;
    out.reserve(m_Indices.size());
    for (std::uint32_t i : m_Indices) {
        if (i < m_Vertices.size()) out.push_back(m_Vertices[i]);
    }
    return out;
}

void VertexHelper::FillMesh(Mesh& mesh) const {
    mesh.vertices.clear();
    mesh.vertices.reserve(m_Vertices.size());
    for (const UIVertex& v : m_Vertices) mesh.vertices.push_back({v.position, v.color, v.uv0});
    mesh.indices.clear();
    mesh.indices.reserve(m_Indices.size());
    const auto count = static_cast<std::uint32_t>(m_Vertices.size());
    // Leftover indexes that do not complete a triangle are ignored, and one bad index drops its
    // whole triangle.
    for (std::size_t t = 0; t + 2 < m_Indices.size(); t += 3) {
        const std::uint32_t a = m_Indices[t], b = m_Indices[t + 1], c = m_Indices[t + 2];
        if (a < count && b < count && c < count) mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
}

}  // namespace engine
