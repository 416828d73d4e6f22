#pragma once
// The frame's draw list: what canvases and world renderers hand to the back end, drawn in one order
// (sorting layer, then sorting order, then hierarchy order) for each camera.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

struct SortKey {
    int sortingLayer = 0;  // the layer's position in the sorting-layer list
    int sortingOrder = 0;
    std::int64_t hierarchyOrder = 0;  // depth-first position in the scene; later draws on top
    bool operator<(const SortKey& o) const {
        if (sortingLayer != o.sortingLayer) return sortingLayer < o.sortingLayer;
        if (sortingOrder != o.sortingOrder) return sortingOrder < o.sortingOrder;
        return hierarchyOrder < o.hierarchyOrder;
    }
};

struct DrawItem {
    SortKey key;
    const Mesh* mesh = nullptr;        // owned by the renderer that submitted it, valid for the frame
    Matrix4x4 localToWorld;            // applied to the mesh's positions
    TexturePtr texture;                // nullptr: plain colour
    MaterialPtr material;              // nullptr: the default shader
    bool clip = false;                 // clip to clipRect (world space, axis aligned)
    Rect clipRect;
};

class DrawList {
public:
    void Clear() { m_Items.clear(); }
    void Add(DrawItem item) { m_Items.push_back(std::move(item)); }
    std::vector<DrawItem>& Items() { return m_Items; }
    // Stable: items of equal keys keep submission order.
    void Sort();

private:
    std::vector<DrawItem> m_Items;
};

// The sorting layers, by name, in draw order ("Default" is always there).
class SortingLayers {
public:
    static int IndexOf(const std::string& name);
    static void Set(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
};

}  // namespace engine
