/*
 * Draws a sprite at its object's transform. Most setters here ignore an unchanged value and
 * otherwise store it and call Changed. Rebuild writes the quads in local units, and Collect adds
 * the world matrix, texture and material to the draw item, so the transform is never baked into
 * the vertices.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_codecs.h"
#include "engine/render/sprite_mesh.h"

namespace engine {

// Properties are bound to accessors rather than fields, so a write through one takes the setters'
// change checks and Changed calls below.
const TypeInfo& SpriteRenderer::StaticType() {
    static const TypeInfo info = TypeInfo::Make<SpriteRenderer>("SpriteRenderer", &Behaviour::StaticType())
                                     .Property("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite)
                                     .Property("color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor)
                                     .Property("flipX", &SpriteRenderer::FlipX, &SpriteRenderer::SetFlipX)
                                     .Property("flipY", &SpriteRenderer::FlipY, &SpriteRenderer::SetFlipY)
                                     .Property("sortingLayerName", &SpriteRenderer::SortingLayerName,
                                               &SpriteRenderer::SetSortingLayerName)
                                     .Property("sortingOrder", &SpriteRenderer::SortingOrder, &SpriteRenderer::SetSortingOrder)
                                     .Property("drawMode", &SpriteRenderer::DrawMode, &SpriteRenderer::SetDrawMode)
                                     .Property("size", &SpriteRenderer::Size, &SpriteRenderer::SetSize)
                                     .Property("material", &SpriteRenderer::SharedMaterial, &SpriteRenderer::SetSharedMaterial);
    return info;
}

void SpriteRenderer::SetSprite(SpritePtr sprite) {
    // Compares pointers, so altering the current sprite in place and setting it again does
    // nothing.
    if (sprite == m_Sprite) return;
    m_Sprite = std::move(sprite);
    Changed();
}
void SpriteRenderer::SetColor(Color color) {
    if (color == m_Color) return;
    m_Color = color;
    Changed();
}
void SpriteRenderer::SetFlipX(bool flip) {
    if (flip == m_FlipX) return;
    m_FlipX = flip;
    Changed();
}
void SpriteRenderer::SetFlipY(bool flip) {
    if (flip == m_FlipY) return;
    m_FlipY = flip;
    Changed();
}
void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    if (mode == m_DrawMode) return;
    m_DrawMode = mode;
    Changed();
}
void SpriteRenderer::SetSize(Vector2 size) {
    if (size == m_Size) return;
    m_Size = size;
    Changed();
}
void SpriteRenderer::SetSharedMaterial(MaterialPtr material) {
    m_Material = std::move(material);
    // Done even for the same pointer: the material counts as shared again, and the next
    // GetMaterial makes a fresh copy.
    m_OwnMaterial = false;
    Changed();
}

// Copies the material on first access, or makes a default one if there is none, so edits do not
// reach other renderers sharing it. Later calls return the same copy until SetSharedMaterial
// replaces it. Changed is called for the copy only, not for edits made through the returned
// reference.
Material& SpriteRenderer::GetMaterial() {
    if (!m_OwnMaterial) {
        m_Material = m_Material ? std::make_shared<Material>(*m_Material) : std::make_shared<Material>();
        m_OwnMaterial = true;
        Changed();
    }
    return *m_Material;
}

Rect SpriteRenderer::LocalBounds() const {
    if (!m_Sprite) return {};
    const Vector2 size = m_DrawMode == SpriteDrawMode::Sliced ? m_Size : m_Sprite->Bounds();
    Vector2 pivot = m_Sprite->Pivot();
    if (m_FlipX) pivot.x = 1 - pivot.x;
    if (m_FlipY) pivot.y = 1 - pivot.y;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void SpriteRenderer::Rebuild() {
    if (!m_Sprite) return;
    SpriteQuadOptions o;
    o.color = Color32::From(m_Color);
    o.flipX = m_FlipX;
    o.flipY = m_FlipY;
    o.sliced = m_DrawMode == SpriteDrawMode::Sliced;
    // Keeps borders at their natural world size whatever m_Size is: at 100 pixels per unit, a
    // 20-pixel border is 0.2 units wide.
    o.borderScale = 1.0f / m_Sprite->PixelsPerUnit();
    AppendSpriteQuads(m_Mesh, m_Sprite.get(), LocalBounds(), o);
}

void SpriteRenderer::Collect(const Camera& camera, DrawList& out) {
    DrawItem item;
    // When the item cannot be prepared, nothing is added to the list.
    if (!PrepareItem(camera, item)) return;
    item.localToWorld = GetTransform().LocalToWorld();
    item.texture = m_Sprite->GetTexture();
    item.material = m_Material;
    out.Add(std::move(item));
}

}  // namespace engine
