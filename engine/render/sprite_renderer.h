#pragma once
// SpriteRenderer: draws a sprite in world space at its object's transform, tinted by a colour,
// optionally flipped, in the shared draw order (sorting layer by name, sorting order, hierarchy).
// Simple mode draws the sprite at its own size (pixels / pixels-per-unit); sliced mode stretches it
// to `size` world units keeping its nine-slice border unscaled. Culled by the camera's mask.

#include <string>

#include "engine/core/field_table.h"
#include "engine/render/material.h"
#include "engine/render/world_renderer.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1 };

class SpriteRenderer : public WorldRenderer {
    TOVEX_COMPONENT_TYPE()

public:
    SpritePtr GetSprite() const { return m_Sprite; }
    void SetSprite(SpritePtr sprite);
    Color GetColor() const { return m_Color; }
    void SetColor(Color color);
    bool FlipX() const { return m_FlipX; }
    void SetFlipX(bool flip);
    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool flip);
    SpriteDrawMode DrawMode() const { return m_DrawMode; }
    void SetDrawMode(SpriteDrawMode mode);
    // World units; used in sliced mode.
    Vector2 Size() const { return m_Size; }
    void SetSize(Vector2 size);

    // The material shared with other renderers (nullptr: the default shader).
    MaterialPtr SharedMaterial() const { return m_Material; }
    void SetSharedMaterial(MaterialPtr material);
    // This renderer's own material: on first use a copy of the shared one (or a default
    // material), which then replaces it. Setting its parameters changes only this renderer.
    Material& GetMaterial();

    // The drawn rectangle in the object's local space (world units).
    Rect LocalBounds() const;

    void Collect(const Camera& camera, DrawList& out) override;

private:
    void Rebuild() override;

    SpritePtr m_Sprite;
    Color m_Color = Color::White();
    bool m_FlipX = false, m_FlipY = false;
    SpriteDrawMode m_DrawMode = SpriteDrawMode::Simple;
    Vector2 m_Size{1, 1};
    MaterialPtr m_Material;
    bool m_OwnMaterial = false;
};

}  // namespace engine
