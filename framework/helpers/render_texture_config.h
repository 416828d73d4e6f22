#pragma once
// RenderTextureConfig: the settings of a render texture that a camera draws into (the 3D model
// view). The engine's render textures are plain textures: depth bits, format, wrap mode and the
// read-write flag are kept for the settings' sake and do not change how it draws.

#include <memory>

#include "engine/render/texture.h"
#include "framework/util/vector_int.h"

namespace fw {

struct RenderTextureConfig {
    enum class Format { ARGBHalf, ARGB32 };
    enum class WrapMode { Repeat, Clamp };

    Vector2Int m_Size{512, 512};  // pixels
    int m_Depth = 24;
    Format m_Format = Format::ARGBHalf;
    engine::FilterMode m_FilterMode = engine::FilterMode::Bilinear;
    WrapMode m_WrapMode = WrapMode::Clamp;
    bool m_ReadWrite = false;

    // A new texture of the size with the filter mode; the caller owns it (sizes below 1 give 1).
    engine::TexturePtr Allocate() const;
};

}  // namespace fw
