/*
 * Rasterises glyphs of the system font on first use and packs them into atlas pages shared by all
 * styles and sizes. Font::Get finds or makes a font; Glyph measures, renders and trims one code
 * point, copies its coverage into the atlas and caches the result, and MeasureWidth and
 * GlyphSprite build on it. Function-local statics hold the library, the fonts and the atlas, so
 * their order of construction decides their order of destruction.
 */
#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kPageSize = 1024;
constexpr int kMaxPixelSize = 400;  // a glyph of this size still fits a page
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

// Shelf packing of glyph bitmaps into pages shared by every font.
class GlyphAtlas {
public:
    // Reserves a w x h cell (w, h up to the page size less one); returns its page and top-left corner.
    std::pair<TexturePtr, SDL_Point> Place(int w, int h) {
        w += 1, h += 1;  // one empty pixel between glyphs keeps bilinear samples apart
        if (m_Pages.empty()) NewPage();
        // The width test comes first because a new shelf moves m_Y down, and the height test has
        // to see the new position. With m_X at 1000, a cell 31 wide would end at 1031, past 1024,
        // and starts a shelf. Space left on an earlier shelf or page is not used again.
        if (m_X + w > kPageSize) NewShelf();
        if (m_Y + h > kPageSize) NewPage();
        const SDL_Point at{m_X, m_Y};
        m_X += w;
        m_ShelfHeight = std::max(m_ShelfHeight, h);
        return {m_Pages.back(), at};
    }

private:
    void NewShelf() {
        m_Y += m_ShelfHeight;
        m_X = 0;
        m_ShelfHeight = 0;
    }
    void NewPage() {
        // Empty texels are transparent white, not black, so filtering at a glyph's edge blends
        // only alpha and leaves no dark fringe.
        auto page = std::make_shared<Texture>(kPageSize, kPageSize, Color32{255, 255, 255, 0});
        page->SetName("GlyphAtlas" + std::to_string(m_Pages.size()));
        m_Pages.push_back(std::move(page));
        m_X = m_Y = m_ShelfHeight = 0;
    }
    std::vector<TexturePtr> m_Pages;
    int m_X = 0, m_Y = 0, m_ShelfHeight = 0;
};

GlyphAtlas& Atlas() {
    static GlyphAtlas atlas;
    return atlas;
}

// SDL2_ttf stays initialised while any font is open.
struct TtfLibrary {
    bool ok = false;
    TtfLibrary() {
        ok = TTF_Init() == 0;
        if (!ok) log::Error("Cannot start the font library: {}", TTF_GetError());
    }
    ~TtfLibrary() {
        if (ok) TTF_Quit();
    }
};

TtfLibrary& Library() {
    static TtfLibrary lib;
    return lib;
}

}  // namespace

struct Font::Impl {
    TTF_Font* font = nullptr;
    ~Impl() {
        if (font) TTF_CloseFont(font);
    }
};

Font& Font::Get(FontStyle style, int pixelSize) {
    // Clamped before the lookup, so requests for 400 and 500 share one cached font.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    Library();  // made before the fonts, so it outlives them
    static std::map<std::pair<int, int>, std::unique_ptr<Font>> fonts;
    auto& slot = fonts[{static_cast<int>(style), pixelSize}];
    // The constructor is private, so std::make_unique cannot call it.
    if (!slot) slot.reset(new Font(style, pixelSize));
    return *slot;
}

Font::Font(FontStyle style, int size) : m_Style(style), m_Size(size), m_Impl(std::make_unique<Impl>()) {
    const std::string path = std::string(kFontFolder) + (style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    if (Library().ok) m_Impl->font = TTF_OpenFont(path.c_str(), size);
    if (!m_Impl->font) {
        log::Error("Cannot open font {}: {}", path, TTF_GetError());
        m_Ascent = static_cast<float>(size) * 0.8f;
        m_Descent = -static_cast<float>(size) * 0.2f;
        m_LineHeight = static_cast<float>(size);
        return;
    }
    TTF_SetFontHinting(m_Impl->font, TTF_HINTING_LIGHT);
    m_Ascent = static_cast<float>(TTF_FontAscent(m_Impl->font));
    m_Descent = static_cast<float>(TTF_FontDescent(m_Impl->font));
    m_LineHeight = static_cast<float>(TTF_FontLineSkip(m_Impl->font));
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

bool Font::HasGlyph(char32_t codepoint) { return m_Impl->font && TTF_GlyphIsProvided32(m_Impl->font, codepoint) != 0; }

// The result is cached even when measuring or rendering fails, so a failed glyph is not tried
// again. The returned reference stays valid as more glyphs are added, since unordered_map does not
// move its elements.
const GlyphInfo& Font::Glyph(char32_t codepoint) {
    auto it = m_Glyphs.find(codepoint);
    if (it != m_Glyphs.end()) return it->second;
    GlyphInfo info;
    TTF_Font* f = m_Impl->font;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (f && TTF_GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        info.advance = static_cast<float>(advance);
        info.index = TTF_GlyphIsProvided32(f, codepoint);
        SDL_Surface* raw = TTF_RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255});
        // RGBA32 fixes the byte order as R, G, B, A on every platform, which lets alphaAt read
        // alpha at byte 3 of a pixel.
        SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        if (s && SDL_LockSurface(s) == 0) {
            // The surface is a cell of the font's height, the baseline at `ascent`; keep only the
            // rows and columns that have coverage.
            const auto alphaAt = [s](int x, int y) {
                return static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
            };
            // The bounds start inverted. A glyph without coverage, such as a space, leaves x1 at
            // -1, takes no atlas room and keeps only its advance and index.
            int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
            for (int y = 0; y < s->h; ++y) {
                for (int x = 0; x < s->w; ++x) {
                    if (alphaAt(x, y) == 0) continue;
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
            }
            if (x1 >= 0) {
                const int w = x1 - x0 + 1, h = y1 - y0 + 1;
                auto [page, at] = Atlas().Place(w, h);
                auto& px = page->MutablePixels();
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        px[static_cast<std::size_t>(at.y + y) * kPageSize + static_cast<std::size_t>(at.x + x)] =
                            Color32{255, 255, 255, alphaAt(x0 + x, y0 + y)};
                    }
                }
                info.page = page;
                info.pixels = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(w), static_cast<float>(h)};
                // Row 0 lies m_Ascent above the baseline: with an ascent of 16 and the first
                // covered row at 4, the bitmap's top is 12 above it.
                info.offset = {static_cast<float>(x0), m_Ascent - static_cast<float>(y0)};
            }
            SDL_UnlockSurface(s);
        }
        if (s) SDL_FreeSurface(s);
    }
    return m_Glyphs.emplace(codepoint, std::move(info)).first->second;
}

float Font::Kerning(char32_t left, char32_t right) {
    if (!m_Impl->font) return 0;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(m_Impl->font, left, right));
}

float Font::MeasureWidth(std::string_view utf8) {
    float width = 0;
    // 0 means there is no glyph to the left yet, so the first one gets no kerning.
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        // This call advances pos by at least one byte, even on bad input, so the loop ends.
        const char32_t cp = NextCodepoint(utf8, pos);
        if (previous) width += Kerning(previous, cp);
        width += Glyph(cp).advance;
        previous = cp;
    }
    return width;
}

SpritePtr Font::GlyphSprite(char32_t codepoint) {
    auto it = m_Sprites.find(codepoint);
    if (it != m_Sprites.end()) return it->second;
    const GlyphInfo& g = Glyph(codepoint);
    SpritePtr sprite;
    if (g.page) {
        // Sprite rects count rows from the bottom of the texture.
        const Rect rect{g.pixels.x, static_cast<float>(kPageSize) - g.pixels.y - g.pixels.height, g.pixels.width, g.pixels.height};
        // The pivot is a fraction of the rectangle from its bottom-left. A bitmap 16 high whose
        // top is 12 above the baseline reaches 4 below it, so the pivot's y is (16 - 12) / 16 =
        // 0.25.
        const Vector2 pivot{-g.offset.x / g.pixels.width, (g.pixels.height - g.offset.y) / g.pixels.height};
        sprite = Sprite::Create(g.page, rect, pivot);
        sprite->SetName("glyph:" + std::string(m_Style == FontStyle::Bold ? "bold" : "regular") + ":" +
                        std::to_string(m_Size) + ":" + std::to_string(static_cast<std::uint32_t>(codepoint)));
    }
    // A null sprite is stored too, so a glyph with nothing to draw is looked up once.
    m_Sprites.emplace(codepoint, sprite);
    return sprite;
}

// Needs pos < s.size(). The lead byte gives the number of continuation bytes, each adding six
// bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
char32_t Font::NextCodepoint(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(pos);
    int extra = 0;
    char32_t cp;
    if (c < 0x80) {
        ++pos;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text consumes all that is left and yields one U+FFFD.
    if (pos + static_cast<std::size_t>(extra) >= s.size()) {
        pos = s.size();
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char cc = byte(pos + static_cast<std::size_t>(i));
        if ((cc & 0xC0) != 0x80) {
            // Stops on the offending byte, not past it, so that the next call can decode it as the
            // start of a character.
            pos += static_cast<std::size_t>(i);
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace engine
