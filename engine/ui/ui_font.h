#pragma once
// Fonts and the glyph atlas. A UiFont is one face at one pixel size, opened with SDL_ttf from the
// system's DejaVu files, so metrics are the same in the window and headless. Glyphs are
// rasterised on first use into one shared atlas texture (white, coverage in alpha). When the atlas
// is full it is cleared and its generation increases; texts rebuild their meshes then. Fonts live
// until the process ends. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct GlyphMetrics {
    float advance = 0;  // pen movement, pixels
    bool provided = false;
};

// Where a rasterised glyph sits: bitmap offset from the pen on the baseline (left, top above the
// baseline), size in pixels, and its texture coordinates in the atlas (v = 0 at the bottom).
struct GlyphBitmap {
    float left = 0, top = 0, width = 0, height = 0;
    Rect uv;
    bool empty = true;
};

class UiFont {
public:
    // The face `name` ("DejaVuSans", "DejaVuSans-Bold", ... below the DejaVu folder, or an absolute
    // path to a .ttf) at `pixelSize` (at least 1). An unknown face logs an error once and falls back
    // to DejaVuSans; nullptr only when no font can be opened at all.
    static UiFont* Get(const std::string& name, int pixelSize);
    // The bold face of a family ("DejaVuSans" -> "DejaVuSans-Bold").
    static std::string BoldName(const std::string& name);

    ~UiFont();
    UiFont(const UiFont&) = delete;
    UiFont& operator=(const UiFont&) = delete;

    int PixelSize() const { return m_Size; }
    float Ascent() const { return m_Ascent; }
    float Descent() const { return m_Descent; }   // negative: below the baseline
    float LineHeight() const { return m_LineHeight; }
    const GlyphMetrics& Metrics(char32_t code);
    // Rasterises the glyph into the atlas if needed.
    const GlyphBitmap& Bitmap(char32_t code);

private:
    UiFont(TTF_Font* font, int size);
    TTF_Font* m_Font;
    int m_Size;
    float m_Ascent, m_Descent, m_LineHeight;
    std::unordered_map<char32_t, GlyphMetrics> m_Metrics;
    std::unordered_map<char32_t, GlyphBitmap> m_Bitmaps;
    std::uint64_t m_AtlasGeneration = 0;
};

class UiGlyphAtlas {
public:
    static UiGlyphAtlas& Instance();
    const TexturePtr& GetTexture() const { return m_Texture; }
    // Increases whenever the atlas is cleared or replaced by a larger one (every placed glyph is
    // then gone, and texts rebuild their meshes).
    std::uint64_t Generation() const { return m_Generation; }
    // Places a w x h bitmap; returns its top-left texel. A full atlas is replaced by one of twice
    // the side (from kFirstSize up to kMaxSize: a screen's texts seldom need more than the
    // first), and cleared when full at the largest size.
    bool Place(int w, int h, int& x, int& y);
    int Size() const { return m_Size; }

    static constexpr int kFirstSize = 512;
    static constexpr int kMaxSize = 2048;

private:
    UiGlyphAtlas();
    void Renew(int size);
    TexturePtr m_Texture;
    int m_Size = kFirstSize;
    int m_ShelfX = 0, m_ShelfY = 0, m_ShelfHeight = 0;
    std::uint64_t m_Generation = 1;
};

}  // namespace engine
