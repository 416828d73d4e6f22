#pragma once
// RenderSource: anything that hands draw items to the renderer each drawn frame — canvases (UI)
// and world renderers (sprites, lines, particles). Sources register while enabled; the renderer
// asks each one per camera, then sorts all items by SortKey and draws them.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class SceneObject;

class RenderSource {
public:
    virtual ~RenderSource();
    // Adds the items this source shows to `camera` (check the camera's culling mask).
    virtual void Collect(const Camera& camera, DrawList& out) = 0;

protected:
    void RegisterSource();
    void UnregisterSource();

private:
    bool m_Registered = false;
};

class RenderRegistry : public RuntimeService {
public:
    explicit RenderRegistry(Runtime&) {}
    const std::vector<RenderSource*>& Sources() const { return m_Sources; }
    void Add(RenderSource* s) { m_Sources.push_back(s); }
    void Remove(RenderSource* s) { std::erase(m_Sources, s); }

    // Depth-first position of `object` among every object of the scene (parents before children,
    // siblings in order): the hierarchy part of a SortKey. Computed once per collection pass.
    std::int64_t HierarchyOrder(const SceneObject& object);
    // Forgets the positions; the renderer calls it before each collection pass.
    void InvalidateHierarchy() { m_HierarchyValid = false; }

private:
    std::vector<RenderSource*> m_Sources;
    std::unordered_map<const SceneObject*, std::int64_t> m_Hierarchy;
    bool m_HierarchyValid = false;
};

}  // namespace engine
