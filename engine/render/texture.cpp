/*
 * Pixels sit row by row in one array, so (x, y) is at y * width + x; in a 4-wide texture, (1, 2)
 * is element 9.
 */
#include "engine/render/texture.h"

#include <algorithm>

namespace engine {

Texture::Texture(int width, int height, Color32 fill)
    : m_Width(std::max(1, width)), m_Height(std::max(1, height)),
      m_Pixels(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height), fill) {}

// Coordinates outside clamp to the nearest edge pixel.
Color32 Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, m_Width - 1);
    y = std::clamp(y, 0, m_Height - 1);
    return m_Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    m_Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x)] = c;
    // A write outside returned earlier, leaving the version unchanged.
    ++m_Version;
}

}  // namespace engine
