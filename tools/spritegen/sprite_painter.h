#pragma once
// Paints a sprite description into an RGBA texture (row 0 at the top, straight alpha). Each
// layer's shape comes from the engine's sprite factory as a coverage mask (its rounded
// rectangles, circles and rings, the system font's glyphs), stretched to an ellipse where a
// circle's box is unequal; the mask is coloured (a colour, or the factory's gradient), shaded,
// given its outline and laid over the layers before it. Main thread only (the factory's rule).

#include "engine/render/texture.h"
#include "tools/spritegen/sprite_description.h"

namespace tools {

// The painted sprite; a glyph the font lacks paints nothing and is reported in `missing`.
engine::Texture PaintSprite(const SpriteDescription& sprite, std::vector<std::string>* missing = nullptr);

}  // namespace tools
