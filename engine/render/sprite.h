#pragma once
// Sprite: a rectangle of a texture with a pivot, a nine-slice border and a pixels-per-unit scale
// (100 by default: a 256x128 texture is a 2.56x1.28 world-unit sprite).

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite {
public:
    // The whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> Create(TexturePtr texture, float pixelsPerUnit = 100.0f);
    // rect in texture pixels (origin bottom-left, as the original), pivot normalised in the rect,
    // border (left, bottom, right, top) in pixels.
    static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f,
                                          Vector4 border = {});

    const TexturePtr& GetTexture() const { return m_Texture; }
    Rect GetRect() const { return m_Rect; }
    Vector2 Pivot() const { return m_Pivot; }
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    Vector4 Border() const { return m_Border; }
    bool HasBorder() const { return m_Border.x > 0 || m_Border.y > 0 || m_Border.z > 0 || m_Border.w > 0; }
    // Size in world units.
    Vector2 Bounds() const { return {m_Rect.width / m_PixelsPerUnit, m_Rect.height / m_PixelsPerUnit}; }
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    // Texture coordinates of the rect (0..1, v = 0 at the bottom).
    Rect UvRect() const;

private:
    TexturePtr m_Texture;
    Rect m_Rect;
    Vector2 m_Pivot{0.5f, 0.5f};
    float m_PixelsPerUnit = 100;
    Vector4 m_Border;
    std::string m_Name;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
