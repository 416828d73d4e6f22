#pragma once
// WorldRenderer: the part shared by renderers that draw a mesh in the scene (sprites, lines): the
// place in the shared draw order (sorting layer by name, sorting order, hierarchy), registration
// as a render source while enabled, and the mesh, rebuilt on the next collection after a change.

#include <string>

#include "engine/core/component.h"
#include "engine/render/mesh.h"
#include "engine/render/render_source.h"

namespace engine {

class WorldRenderer : public Behaviour, public RenderSource {
public:
    WorldRenderer() : Behaviour(kHookNone) {}

    std::string SortingLayerName() const { return m_SortingLayer; }
    void SetSortingLayerName(std::string name);
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order);

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Marks the mesh for rebuilding and asks for a redraw.
    void Changed();
    // Refills the (cleared) mesh from the renderer's settings.
    virtual void Rebuild() = 0;
    // Rebuilds the mesh if it changed and sets the sort key and mesh of `item` (the mesh is owned
    // by this renderer). False when `camera` does not see this object or the mesh is empty.
    bool PrepareItem(const Camera& camera, DrawItem& item);

    Mesh m_Mesh;

private:
    std::string m_SortingLayer = "Default";
    int m_SortingOrder = 0;
    bool m_Dirty = true;
};

}  // namespace engine
