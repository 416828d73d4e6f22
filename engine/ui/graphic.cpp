/*
 * Turns a graphic's colour and rect into a cached mesh and keeps that mesh in step with changes.
 * Setters and component hooks mark the vertices or the layout dirty; a dirty, enabled graphic
 * queues itself once with the canvas update registry, and Rebuild later fills the mesh and runs
 * the modifiers. Tint and material changes ask only for a redraw, since DrawMesh applies the tint
 * to a separate copy of the mesh.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const TypeInfo& Graphic::StaticType() {
    static const TypeInfo info = TypeInfo::Make<Graphic>("Graphic", &Behaviour::StaticType())
                                     .Property("color", &Graphic::GetColor, &Graphic::SetColor)
                                     .Field("raycastTarget", &Graphic::raycastTarget)
                                     .Field("material", &Graphic::m_Material);
    return info;
}

Graphic::~Graphic() = default;

void Graphic::SetColor(Color c) {
    if (c == m_Color) return;
    m_Color = c;
    SetVerticesDirty();
}

// The material is not baked into the vertices, so a redraw is enough and the mesh stays as it is.
void Graphic::SetMaterial(MaterialPtr material) {
    if (material == m_Material) return;
    m_Material = std::move(material);
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
}

Canvas* Graphic::GetCanvas() const { return Canvas::Of(Owner()); }

// The dirty flag is set even while the graphic is disabled, but queueing waits until OnEnable
// calls here again. m_Queued keeps several changes in a row from queueing the graphic twice.
void Graphic::SetVerticesDirty() {
    m_VerticesDirty = true;
    if (!IsActiveAndEnabled() || m_Queued) return;
    m_Queued = true;
    CanvasUpdateRegistry::Get().QueueGraphic(*this);
}

// Tests IsAwake rather than IsActiveAndEnabled, so the call from OnDisable is not turned away for
// being disabled.
void Graphic::SetLayoutDirty() {
    if (!IsAwake()) return;
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
}

void Graphic::OnEnable() {
    SetAllDirty();
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
}

void Graphic::OnDisable() {
    SetLayoutDirty();
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
}

// The quad's corners come from the rect, so a resize needs new vertices; it does not mark the
// layout dirty.
void Graphic::OnRectTransformDimensionsChange() { SetVerticesDirty(); }

// Corners run bottom-left, top-left, top-right, bottom-right, and the two triangles share the
// diagonal 0-2. Modifiers receive these vertices next.
void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetRectTransform().GetRect();
    const Color32 c = Color32::From(m_Color);
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {0, 0});
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {0, 1});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {1, 1});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

namespace {
VertexHelper& ScratchStream() {
    thread_local VertexHelper vh;
    return vh;
}
}  // namespace

void Graphic::Rebuild() {
    if (!m_VerticesDirty) return;
    // Cleared before populating, so a change marked during the rebuild stays dirty instead of
    // being wiped at the end.
    m_VerticesDirty = false;
    // The vertex stream is this thread's scratch one, borrowed for the rebuild and handed back
    // cleared with its capacity; a nested rebuild finds none to borrow and starts an empty one.
    VertexHelper vh;
    vh.Swap(ScratchStream());
    OnPopulateMesh(vh);
    for (const auto& c : Owner().Components()) {
        auto* modifier = ComponentCast<IMeshModifier>(c.get());
        if (!modifier || c->IsDestroyRequested()) continue;
        if (auto* b = ComponentCast<Behaviour>(c.get()); b && !b->IsActiveAndEnabled()) continue;
        modifier->ModifyMesh(vh);
    }
    vh.FillMesh(m_Mesh);
    vh.Clear();
    vh.Swap(ScratchStream());
    // The tinted copy was made from the old mesh, so it must be rebuilt even if the tint is
    // unchanged.
    m_DrawMeshStale = true;
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
}

void Graphic::SetTint(Color tint) {
    if (tint == m_Tint) return;
    m_Tint = tint;
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
}

const Mesh& Graphic::DrawMesh(float alpha) {
    Color tint = m_Tint;
    tint.a *= alpha;
    // White changes nothing, so the base mesh is returned without a copy. The stale flag is left
    // alone, and a later tinted call still refreshes the copy.
    if (tint == Color::White()) return m_Mesh;
    if (m_DrawMeshStale || tint != m_DrawMeshTint) {
        m_DrawMesh = m_Mesh;
        // Rounds to nearest and clamps: 255 at 0.5 gives 127.5 and becomes 128, while 200 at 2.0
        // gives 400 and becomes 255.
        auto mul = [](std::uint8_t c, float k) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(c * k, 0.0f, 255.0f)));
        };
        for (Vertex& v : m_DrawMesh.vertices) {
            v.color = {mul(v.color.r, tint.r), mul(v.color.g, tint.g), mul(v.color.b, tint.b), mul(v.color.a, tint.a)};
        }
        m_DrawMeshTint = tint;
        m_DrawMeshStale = false;
    }
    return m_DrawMesh;
}

}  // namespace engine
