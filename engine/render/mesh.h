#pragma once
// Mesh: coloured, textured triangles, as graphics and world renderers hand them to the renderer.
// Positions are in the renderer's world space (canvases: the canvas's world space).

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Vertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
};

class Mesh {
public:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
    // Four corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Vertex& bl, const Vertex& tl, const Vertex& tr, const Vertex& br) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {bl, tl, tr, br});
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
};

}  // namespace engine
