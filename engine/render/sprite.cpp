/*
 * Builds sprites over a shared texture, keeping the rectangle in pixels and converting it to
 * texture coordinates on demand.
 */
#include "engine/render/sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, float pixelsPerUnit) {
    // Measured before the move below empties `texture`, which must not be null here.
    const Rect rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    auto s = std::make_shared<Sprite>();
    s->m_Name = texture ? texture->Name() : std::string();
    s->m_Texture = std::move(texture);
    s->m_Rect = rect;
    s->m_Pivot = pivot;
    // Anything not above zero becomes 100, since Bounds() divides by this.
    s->m_PixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->m_Border = border;
    return s;
}

Rect Sprite::UvRect() const {
    if (!m_Texture) return {0, 0, 1, 1};
    const float w = static_cast<float>(m_Texture->Width()), h = static_cast<float>(m_Texture->Height());
    // x = 64 in a 256-pixel-wide texture gives 0.25.
    return {m_Rect.x / w, m_Rect.y / h, m_Rect.width / w, m_Rect.height / h};
}

}  // namespace engine
