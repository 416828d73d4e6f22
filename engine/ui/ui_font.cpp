/*
 * Opens font faces through SDL_ttf, caches them by name and size, and copies glyph coverage into
 * one shared atlas texture. Metrics only measures a glyph, while Bitmap rasterises it, asks the
 * atlas for room and records its texture coordinates. The atlas generation links the two classes:
 * once it changes, a font drops its bitmap records at its next Bitmap call, since their texels are
 * gone.
 */
#include "engine/ui/ui_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr int kPadding = 1;  // transparent texels between glyphs

bool InitTtf() {
    // The static runs once, so a failed start is logged once and not retried.
    static const bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        log::Error("Cannot start the font library: {}", TTF_GetError());
        return false;
    }();
    return ok;
}

std::string PathOf(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    return std::string(kFontFolder) + name + ".ttf";
}

struct FontCache {
    std::map<std::pair<std::string, int>, std::unique_ptr<UiFont>> fonts;
    std::set<std::string> missing;
};
FontCache& Cache() {
    static FontCache cache;
    return cache;
}
}  // namespace

std::string UiFont::BoldName(const std::string& name) {
    if (name.size() > 5 && name.ends_with("-Bold")) return name;
    return name + "-Bold";
}

UiFont* UiFont::Get(const std::string& requested, int pixelSize) {
    if (!InitTtf()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    FontCache& cache = Cache();
    std::string name = requested.empty() ? std::string("DejaVuSans") : requested;
    // A face that failed before goes straight to the default, without another open or log entry,
    // and shares the default's cache key.
    if (cache.missing.count(name)) name = "DejaVuSans";
    auto key = std::make_pair(name, pixelSize);
    if (auto it = cache.fonts.find(key); it != cache.fonts.end()) return it->second.get();
    TTF_Font* f = TTF_OpenFont(PathOf(name).c_str(), pixelSize);
    if (!f) {
        if (name == "DejaVuSans") {
            log::Error("Cannot open the default font: {}", TTF_GetError());
            return nullptr;
        }
        log::Error("No font \"{}\" ({}); using DejaVuSans", name, TTF_GetError());
        cache.missing.insert(name);
        // Recurses one level at most, since a failure of the default face returns above.
        return Get("DejaVuSans", pixelSize);
    }
    std::unique_ptr<UiFont> font(new UiFont(f, pixelSize));
    UiFont* raw = font.get();
    cache.fonts.emplace(key, std::move(font));
    return raw;
}

UiFont::UiFont(TTF_Font* font, int size)
    : m_Font(font),
      m_Size(size),
      m_Ascent(static_cast<float>(TTF_FontAscent(font))),
      m_Descent(static_cast<float>(TTF_FontDescent(font))),
      m_LineHeight(static_cast<float>(TTF_FontLineSkip(font))) {}

UiFont::~UiFont() {
    // The cache is destroyed at process exit, possibly after SDL_ttf has shut down, when closing a
    // face is no longer valid.
    if (m_Font && TTF_WasInit()) TTF_CloseFont(m_Font);
}

// Failed queries are cached too, with an advance of 0. Entries are not erased, so the returned
// reference lasts as long as the font.
const GlyphMetrics& UiFont::Metrics(char32_t code) {
    auto it = m_Metrics.find(code);
    if (it != m_Metrics.end()) return it->second;
    GlyphMetrics m;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    m.provided = TTF_GlyphIsProvided32(m_Font, code) != 0;
    if (TTF_GlyphMetrics32(m_Font, code, &minx, &maxx, &miny, &maxy, &advance) == 0) m.advance = static_cast<float>(advance);
    return m_Metrics.emplace(code, m).first->second;
}

// The returned reference holds only until a later call clears m_Bitmaps, so copy what must outlive
// it.
const GlyphBitmap& UiFont::Bitmap(char32_t code) {
    UiGlyphAtlas& atlas = UiGlyphAtlas::Instance();
    if (m_AtlasGeneration != atlas.Generation()) {
        m_Bitmaps.clear();
        m_AtlasGeneration = atlas.Generation();
    }
    auto it = m_Bitmaps.find(code);
    if (it != m_Bitmaps.end()) return it->second;
    GlyphBitmap g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(m_Font, code, &minx, &maxx, &miny, &maxy, &advance);
    SDL_Surface* s = (code == U' ' || code == U'\n' || code == U'\t')
                         ? nullptr
                         : TTF_RenderGlyph32_Blended(m_Font, code, SDL_Color{255, 255, 255, 255});
    // RGBA32 fixes the byte order as R, G, B, A on every platform, so byte 3 of each texel is the
    // coverage.
    SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (rgba) {
        // The surface is one line high with the baseline at the ascent; keep the inked box only.
        int top = -1, bottom = -1, left = rgba->w, right = -1;
        const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y) {
            for (int x = 0; x < rgba->w; ++x) {
                if (px[y * rgba->pitch + x * 4 + 3] == 0) continue;
                if (top < 0) top = y;
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        int ax = 0, ay = 0;
        // Ink in columns 3 to 9 and rows 5 to 14 gives 7 x 10, placed as 9 x 12 with padding.
        // Without ink top stays -1, and the test below skips Place.
        const int w = right - left + 1, h = bottom - top + 1;
        const std::uint64_t generation = atlas.Generation();
        if (top >= 0 && atlas.Place(w + 2 * kPadding, h + 2 * kPadding, ax, ay)) {
            if (generation != atlas.Generation()) {
                // The atlas was cleared to make room: this font's other glyphs are gone.
                m_Bitmaps.clear();
                m_AtlasGeneration = atlas.Generation();
            }
            ax += kPadding;
            ay += kPadding;
            // Fetched after Place, which may have replaced the texture.
            Texture& tex = *atlas.GetTexture();
            auto& pixels = tex.MutablePixels();
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const std::uint8_t a = px[(top + y) * rgba->pitch + (left + x) * 4 + 3];
                    pixels[static_cast<std::size_t>((ay + y) * tex.Width() + ax + x)] = {255, 255, 255, a};
                }
            }
            const float size = static_cast<float>(atlas.Size());
            // Column 0 of the surface lies at the pen, or left of it when minx is negative: with
            // minx -2, ink starting in column 0 gets left = -2.
            const int originX = std::min(0, minx);
            g.left = static_cast<float>(originX + left);
            g.top = m_Ascent - static_cast<float>(top);
            g.width = static_cast<float>(w);
            g.height = static_cast<float>(h);
            // Texel rows count down while v counts up, hence the flip. With size 512, ay 1 and h
            // 10, v runs from 1 - 11/512 to 1 - 1/512.
            g.uv = Rect::MinMax(ax / size, 1 - (ay + h) / size, (ax + w) / size, 1 - ay / size);
            g.empty = false;
        }
        SDL_FreeSurface(rgba);
    }
    // A glyph that found no room is stored as empty as well, and is tried again only after the
    // generation changes.
    return m_Bitmaps.emplace(code, g).first->second;
}

UiGlyphAtlas& UiGlyphAtlas::Instance() {
    static UiGlyphAtlas atlas;
    return atlas;
}

UiGlyphAtlas::UiGlyphAtlas() { Renew(kFirstSize); }

void UiGlyphAtlas::Renew(int size) {
    m_Size = size;
    // Makes a new texture object, so holders of the old one must fetch it again.
    m_Texture = std::make_shared<Texture>(size, size, Color32{255, 255, 255, 0});
    m_Texture->SetName("UiGlyphAtlas");
    m_ShelfX = m_ShelfY = m_ShelfHeight = 0;
    ++m_Generation;
}

// Fills shelves from left to right, each as high as its tallest bitmap. At side 512 with m_ShelfX
// 500, a width of 20 would reach 520, so it starts a new shelf below.
bool UiGlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w > kMaxSize || h > kMaxSize) return false;
    while (w > m_Size || h > m_Size) Renew(m_Size * 2);
    if (m_ShelfX + w > m_Size) {
        m_ShelfY += m_ShelfHeight;
        m_ShelfX = 0;
        m_ShelfHeight = 0;
    }
    // Either branch resets the shelves to the origin, where the bitmap fits because the loop above
    // made the side large enough.
    if (m_ShelfY + h > m_Size) {
        if (m_Size < kMaxSize) {
            Renew(m_Size * 2);
        } else {
            log::Warning("The glyph atlas is full; clearing it");
            std::fill(m_Texture->MutablePixels().begin(), m_Texture->MutablePixels().end(), Color32{255, 255, 255, 0});
            m_ShelfX = m_ShelfY = m_ShelfHeight = 0;
            ++m_Generation;
        }
    }
    x = m_ShelfX;
    y = m_ShelfY;
    m_ShelfX += w;
    m_ShelfHeight = std::max(m_ShelfHeight, h);
    return true;
}

}  // namespace engine
