#pragma once
// Graphic: a UI component that draws a mesh inside its rect. The mesh (in the rect's local units)
// is rebuilt only when marked dirty — by a change of colour, rect size or content — during the
// frame's canvas update: OnPopulateMesh fills a VertexHelper, then every enabled mesh modifier on
// the same object changes it, in component order. raycastTarget graphics take pointer rays over
// their whole rect, whatever they draw.

#include "engine/core/field_table.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class Camera;
class Canvas;

// A component that changes the vertex stream of the graphic on its object.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

class Graphic : public UIBehaviour {
    TOVEX_COMPONENT_TYPE()

public:
    ~Graphic() override;

    Color GetColor() const { return m_Color; }
    void SetColor(Color c);
    bool raycastTarget = true;
    const MaterialPtr& GetMaterial() const { return m_Material; }
    void SetMaterial(MaterialPtr material);
    // The texture the mesh samples (nullptr: plain colour).
    virtual TexturePtr MainTexture() const { return nullptr; }

    // The nearest canvas above (or on) this graphic's object.
    Canvas* GetCanvas() const;

    void SetVerticesDirty();
    void SetLayoutDirty();
    void SetAllDirty();
    bool IsVerticesDirty() const { return m_VerticesDirty; }

    // Rebuilds the mesh when dirty (the canvas update calls it).
    void Rebuild();
    const Mesh& GetMesh() const { return m_Mesh; }
    // A colour multiplied into the mesh when it is drawn (selectable transitions and fades use
    // it), white by default. Changing it redraws without rebuilding the mesh.
    Color Tint() const { return m_Tint; }
    void SetTint(Color tint);
    // The mesh as drawn: vertex colours times the tint, alpha also times `alpha` (the canvas
    // groups' product). Valid until the next rebuild or call.
    const Mesh& DrawMesh(float alpha);

    // Extra hit test after the rect test (screen pixels; camera nullptr for overlays).
    virtual bool IsRaycastLocationValid(Vector2 /*screen*/, const Camera* /*camera*/) const { return true; }

protected:
    explicit Graphic(unsigned hooks = kHookNone) : UIBehaviour(hooks) {}
    // Fills `vh` with the graphic's vertices. The default is one quad over the rect in the colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override { SetAllDirty(); }

    Color m_Color = Color::White();
    MaterialPtr m_Material;

private:
    friend class CanvasUpdateRegistry;
    Mesh m_Mesh;
    Mesh m_DrawMesh;
    Color m_DrawMeshTint{-1, -1, -1, -1};
    bool m_DrawMeshStale = true;
    Color m_Tint = Color::White();
    bool m_VerticesDirty = true;
    bool m_Queued = false;
};

}  // namespace engine
