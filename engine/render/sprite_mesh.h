#pragma once
// Quads that draw a sprite into a rectangle: the whole sprite stretched (simple), or nine slices
// whose borders keep their size while the centre stretches (sliced). Shared by world sprite
// renderers and UI images.

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace engine {

struct SpriteQuadOptions {
    Color32 color{255, 255, 255, 255};
    bool flipX = false, flipY = false;
    bool sliced = false;
    // Size in local units of one border pixel (sliced): 1 / pixelsPerUnit for world sprites.
    float borderScale = 0.01f;
    float z = 0;
};

// Appends the quads of `sprite` (nullptr: an untextured rectangle) covering `rect` in local units.
// Borders wider than the rectangle shrink in proportion.
void AppendSpriteQuads(Mesh& mesh, const Sprite* sprite, Rect rect, const SpriteQuadOptions& options);

}  // namespace engine
