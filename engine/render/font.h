#pragma once
// Font: the system font (DejaVu Sans, regular or bold) at one pixel size, through SDL2_ttf, with
// its glyphs rasterised once into shared atlas pages (1024x1024 RGBA textures, white glyphs with
// coverage in alpha). The same metrics serve the window and headless runs. Fonts live for the
// whole process (Font::Get caches them); main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

enum class FontStyle { Regular, Bold };

// Where a glyph sits in its atlas page and how it advances the pen. Pixels of the font's size.
struct GlyphInfo {
    TexturePtr page;       // nullptr: nothing to draw (a space, or a glyph the font lacks)
    Rect pixels;           // in the page, origin top-left
    Vector2 offset;        // top-left of the bitmap from the pen on the baseline (x right, y up)
    float advance = 0;
    std::uint32_t index = 0;  // the font's glyph index, 0 when missing
};

class Font {
public:
    // The cached font of that style and size (pixels, clamped to 1..400). Never null: a font file that
    // cannot be opened is logged once and yields a font without glyphs.
    static Font& Get(FontStyle style, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int PixelSize() const { return m_Size; }
    FontStyle Style() const { return m_Style; }
    float Ascent() const { return m_Ascent; }
    float Descent() const { return m_Descent; }  // negative, below the baseline
    float LineHeight() const { return m_LineHeight; }

    const GlyphInfo& Glyph(char32_t codepoint);
    bool HasGlyph(char32_t codepoint);
    // Pen adjustment between two glyphs, in pixels.
    float Kerning(char32_t left, char32_t right);
    // Advance width of a single line of UTF-8 text, kerning included.
    float MeasureWidth(std::string_view utf8);
    // A sprite of one glyph (its atlas rectangle, pivot at the pen on the baseline, 100 pixels per
    // unit), named "glyph:<style>:<size>:<codepoint>".
    SpritePtr GlyphSprite(char32_t codepoint);

    // The next code point of UTF-8 text at `pos` (advanced past it); U+FFFD for bad bytes.
    static char32_t NextCodepoint(std::string_view utf8, std::size_t& pos);

private:
    struct Impl;
    Font(FontStyle style, int size);
    FontStyle m_Style;
    int m_Size;
    float m_Ascent = 0, m_Descent = 0, m_LineHeight = 0;
    std::unique_ptr<Impl> m_Impl;
    std::unordered_map<char32_t, GlyphInfo> m_Glyphs;
    std::unordered_map<char32_t, SpritePtr> m_Sprites;
};

}  // namespace engine
