/*
 * Creates the texture for these settings; of them, only size and filter mode reach it.
 */
#include "framework/helpers/render_texture_config.h"

#include <algorithm>

namespace fw {

engine::TexturePtr RenderTextureConfig::Allocate() const {
    auto texture = std::make_shared<engine::Texture>(std::max(m_Size.x, 1), std::max(m_Size.y, 1));
    texture->SetFilter(m_FilterMode);
    return texture;
}

}  // namespace fw
