#pragma once
// Sprites drawn by code: rounded rectangles, circles, rings, gradients and glyphs of the system
// font; and the lookup of sprites by name, drawn by code or loaded from files. Shapes are white with anti-aliased edges (tint them with the renderer's colour); rounded
// rectangles carry their corner radius as a nine-slice border, so one sprite stretches to any
// size. Every sprite is cached by its name for the life of the process: the same arguments give
// the same sprite. Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"

namespace engine::sprites {

// Sizes are in pixels; at 100 pixels per unit a 100-pixel sprite is one world unit.
SpritePtr RoundedRect(int width, int height, int radius);  // "RoundedRect_<w>x<h>_<r>"
SpritePtr Circle(int diameter);                            // "Circle_<d>"
SpritePtr Ring(int diameter, int thickness);               // "Ring_<d>_<t>"
// `from` at the bottom (vertical) or the left, `to` at the other end.
SpritePtr Gradient(int width, int height, Color from, Color to, bool vertical = true);
// A 4x4 white square: plain coloured quads.
SpritePtr White();  // "White"
// The first code point of `utf8` as a glyph sprite of the system font (nullptr for blank glyphs).
SpritePtr Glyph(std::string_view utf8, int pixelSize, FontStyle style = FontStyle::Regular);

// A sprite made or registered before under that name, or nullptr.
SpritePtr Find(std::string_view name);
// Makes `sprite` findable by its name (sprites loaded from PNG files, for one); replaces any other.
void Register(const SpritePtr& sprite);

// Where sprites that code does not draw come from: the resource layer installs a source that
// loads PNG files by the names its resource manager knows (a bundle's bare names, "Resources/..."
// paths). The source answers nullptr, quietly, for names it does not know.
using SpriteSource = std::function<SpritePtr(std::string_view name)>;
void SetSpriteSource(SpriteSource source);
// A sprite made or registered under that name, else the installed source's, else nullptr. The
// source's sprites are not registered: its owner keeps them as long as they should live.
SpritePtr Named(std::string_view name);

}  // namespace engine::sprites
