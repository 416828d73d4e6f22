/*
 * Tracks when a renderer's mesh is out of date and rebuilds it only when a camera that sees the
 * object collects it, filling in the item's sort key at the same time.
 */
#include "engine/render/world_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace engine {

void WorldRenderer::SetSortingLayerName(std::string name) {
    m_SortingLayer = std::move(name);
    Changed();
}

void WorldRenderer::SetSortingOrder(int order) {
    if (order == m_SortingOrder) return;
    m_SortingOrder = order;
    Changed();
}

void WorldRenderer::Changed() {
    m_Dirty = true;
    // Settings can be changed while no runtime exists, so this does not demand one.
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
}

bool WorldRenderer::PrepareItem(const Camera& camera, DrawItem& item) {
    if (!camera.SeesLayer(Owner().Layer())) return false;
    if (m_Dirty) {
        m_Mesh.Clear();
        // Cleared before Rebuild, so a Changed call made during it still counts for the next
        // collection.
        m_Dirty = false;
        Rebuild();
    }
    if (m_Mesh.Empty()) return false;
    item.key.sortingLayer = SortingLayers::IndexOf(m_SortingLayer);
    item.key.sortingOrder = m_SortingOrder;
    item.key.hierarchyOrder = Runtime::Current().Service<RenderRegistry>().HierarchyOrder(Owner());
    item.mesh = &m_Mesh;
    return true;
}

void WorldRenderer::OnEnable() {
    RegisterSource();
    Runtime::Current().MarkRedraw();
}

void WorldRenderer::OnDisable() {
    UnregisterSource();
    Runtime::Current().MarkRedraw();
}

}  // namespace engine
