#pragma once
// Text layout: turns a (rich) text into lines and one quad per UTF-16 unit of the shown text
// (rich-text tags removed), in the local units of a rect. Spaces, line breaks and the second unit
// of a pair get empty quads, so quad i belongs to character i. Sizes are pixels of the font =
// canvas units.
//
// Rich text (when enabled): <b>..</b>, <i>..</i> (kept, drawn upright), <size=N>..</size>,
// <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>..</color>. A tag that does not parse, or a
// closing tag with nothing open, is shown as text. A tag colour replaces the text's colour; its
// alpha is multiplied by the text colour's alpha, so fades reach tagged text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextSettings {
    std::string fontName = "DejaVuSans";
    int fontSize = 40;
    bool bold = false;
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Color color = Color::White();
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
};

struct GlyphQuad {
    Rect position;   // local units; empty for invisible characters
    Rect uv;
    Color32 color;
    bool visible = false;
    float penX = 0;     // caret x before this character
    float advance = 0;  // pen movement of this character
    int line = 0;
};

struct TextLine {
    int startChar = 0;  // UTF-16 index of the first character
    float top = 0;      // local y of the line's top
    float height = 0;
    float width = 0;    // without trailing spaces
};

struct TextLayout {
    std::vector<GlyphQuad> quads;  // one per UTF-16 unit of the shown text
    std::vector<TextLine> lines;
    float width = 0;               // widest line
    float height = 0;              // all lines, whether shown or truncated
    int fontSize = 0;              // the size used (best fit may pick a smaller one)
};

// Lays `text` out in `rect`. With rasterise, visible glyphs get their atlas coordinates (glyphs
// are rasterised on demand); without, only metrics are read.
TextLayout LayoutText(std::string_view text, const TextSettings& settings, Rect rect, bool rasterise);
// The text with rich-text tags removed (what LayoutText shows).
std::string StripRichText(std::string_view text);

}  // namespace engine
