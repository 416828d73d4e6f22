#pragma once
// Sprite descriptions: the JSON files of tools/sprites/ from which the build draws the games' PNG
// sprites. One file holds one folder's sprites:
//
//   {"folder": "chess",                      a bundle folder of res/, or a folder below it
//                                            ("Resources/Sprites"); where the PNG files go
//    "sprites": [
//      {"name": "ChessWhiteKing",            the asset name: ASCII letters, digits, "_" and "-"
//       "size": [128, 128],                  pixels
//       "layers": [                          drawn in order, each over the ones before
//         {"shape": "circle",                rect, roundedRect, circle, ring or glyph
//          "at": [64, 64],                   the shape's centre, pixels from the top-left
//                                            (default: the sprite's centre)
//          "size": [120, 120],               the shape's box (circles and rings in an
//                                            unequal box are ellipses); default the sprite's
//          "radius": 16,                     roundedRect: the corner radius
//          "thickness": 8,                   ring: the band's width
//          "text": "♚", "fontSize": 96,      glyph: the first code point of text, in the
//          "bold": false,                    system font (DejaVu Sans), centred on its ink
//          "color": "#F2E6D0",               "#RRGGBB" or "#RRGGBBAA" (default white)
//          "gradient": {"from": "#FFFFFF", "to": "#CCCCCC", "direction": "down"},
//                                            instead of color: from the top (or left, with
//                                            "right") to the bottom (or right)
//          "outline": {"color": "#333333", "width": 3},
//                                            a band of that many pixels around the shape
//          "shade": {"light": 0.35, "dark": 0.25, "style": "round"}}
//                                            lighter towards white at the top ("top") or the
//                                            upper left ("round"), darker towards black at the
//                                            other side; 0..1 each
//       ]}]}
//
// Unknown members are refused, so a misspelt field is never silently ignored.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"

namespace tools {

enum class SpriteShape { Rect, RoundedRect, Circle, Ring, Glyph };
enum class ShadeStyle { Top, Round };

struct SpriteGradient {
    engine::Color from, to;
    bool vertical = true;  // "down"; false: "right"
};

struct SpriteOutline {
    engine::Color color;
    int width = 0;
};

struct SpriteShade {
    float light = 0, dark = 0;
    ShadeStyle style = ShadeStyle::Top;
};

struct SpriteLayer {
    SpriteShape shape = SpriteShape::Rect;
    engine::Vector2 at;  // centre, pixels from the top-left
    int width = 0, height = 0;
    int radius = 0;      // RoundedRect
    int thickness = 0;   // Ring
    std::string text;    // Glyph
    int fontSize = 0;
    bool bold = false;
    engine::Color color = engine::Color::White();
    std::optional<SpriteGradient> gradient;
    std::optional<SpriteOutline> outline;
    std::optional<SpriteShade> shade;
};

struct SpriteDescription {
    std::string name;
    int width = 0, height = 0;
    std::vector<SpriteLayer> layers;
};

struct SpriteSheet {
    std::string folder;  // relative to the content root
    std::vector<SpriteDescription> sprites;
};

// Reads one description file's text; the error names `source`, the sprite and the member.
engine::Result<SpriteSheet> ParseSpriteSheet(const std::string& text, const std::string& source);

}  // namespace tools
