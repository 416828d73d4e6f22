#pragma once
// VertexHelper: the vertex stream a graphic fills and mesh modifiers change before it becomes the
// graphic's mesh. Positions are in the graphic's local space (its rect's units). uv1 carries a
// second texture coordinate for modifiers (text marks glyphs with it); the drawn mesh uses uv0.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv0;
    Vector2 uv1;
};

class VertexHelper {
public:
    void Clear() {
        m_Vertices.clear();
        m_Indices.clear();
    }
    // Trades contents (and storage) with `other`.
    void Swap(VertexHelper& other) noexcept {
        m_Vertices.swap(other.m_Vertices);
        m_Indices.swap(other.m_Indices);
    }
    int CurrentVertCount() const { return static_cast<int>(m_Vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(m_Indices.size()); }

    void AddVert(const UIVertex& v) { m_Vertices.push_back(v); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv0) { m_Vertices.push_back({position, color, uv0, {}}); }
    void AddTriangle(int a, int b, int c);
    // Four vertices (bottom-left, top-left, top-right, bottom-right) and their two triangles.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    // Replaces everything with a triangle list (three vertices per triangle).
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    UIVertex GetVertex(int i) const { return m_Vertices[static_cast<std::size_t>(i)]; }
    void SetVertex(int i, const UIVertex& v) { m_Vertices[static_cast<std::size_t>(i)] = v; }
    const std::vector<UIVertex>& Vertices() const { return m_Vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_Indices; }
    // The triangles as a list of vertices, three per triangle (six per quad).
    std::vector<UIVertex> GetUIVertexStream() const;

    void FillMesh(Mesh& mesh) const;

private:
    std::vector<UIVertex> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
};

}  // namespace engine
