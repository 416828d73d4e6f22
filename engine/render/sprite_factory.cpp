/*
 * Computes sprites pixel by pixel and keeps them in one map keyed by name. The shape makers clamp
 * their sizes, put them in the name and pass a coverage function to a common routine, which paints
 * and registers the sprite only if that name is not cached yet. Glyphs come from the font and
 * enter the same map on first use. Lookup by name tries the map first, then the installed source.
 */
#include "engine/render/sprite_factory.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace engine::sprites {
namespace {

// The transparent comparator lets Find search with a string_view without building a string.
std::map<std::string, SpritePtr, std::less<>>& Cache() {
    static std::map<std::string, SpritePtr, std::less<>> cache;
    return cache;
}

SpriteSource& Source() {
    static SpriteSource source;
    return source;
}

// A white texture whose alpha is the coverage returned by `coverage(x, y)` at each pixel centre
// (x right, y up, in pixels from the bottom-left corner).
SpritePtr Shape(const std::string& name, int w, int h, Vector4 border, const std::function<float(float, float)>& coverage) {
    // A hit is decided by the name alone, so the name must encode everything that the size, border
    // and coverage depend on.
    if (auto found = Find(name)) return found;
    w = std::max(1, w), h = std::max(1, h);
    auto tex = std::make_shared<Texture>(w, h, Color32{255, 255, 255, 0});
    tex->SetName(name);
    auto& px = tex->MutablePixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Pixel rows run top-down while coverage takes y upwards: with h = 4, row 0 samples y
            // = 3.5 and row 3 samples y = 0.5.
            const float a = Clamp01(coverage(static_cast<float>(x) + 0.5f, static_cast<float>(h - y) - 0.5f));
            px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)].a =
                static_cast<std::uint8_t>(std::lround(a * 255));
        }
    }
    auto sprite = Sprite::Create(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 100.0f, border);
    sprite->SetName(name);
    Register(sprite);
    return sprite;
}

// Signed distance from (px, py) to a rectangle of half size (hx, hy) centred at the origin with
// corners rounded by r; negative inside.
float RoundedBoxDistance(float px, float py, float hx, float hy, float r) {
    // With half size 10 by 10 and r = 4, the point (10, 0) has qx = 4 and qy = -6, giving 4 + 0 -
    // 4 = 0, on the edge; the corner (10, 10) gives 5.66 - 4 = 1.66, outside.
    const float qx = std::fabs(px) - hx + r, qy = std::fabs(py) - hy + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

SpritePtr RoundedRect(int width, int height, int radius) {
    width = std::max(1, width), height = std::max(1, height);
    // At most half the shorter side, so opposite borders never overlap: 10x6 with radius 5 gets 3.
    // Clamping before the name is built lets such requests share one sprite.
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    const float hx = static_cast<float>(width) / 2, hy = static_cast<float>(height) / 2, r = static_cast<float>(radius);
    const float b = static_cast<float>(radius);
    return Shape(fmt::format("RoundedRect_{}x{}_{}", width, height, radius), width, height, {b, b, b, b},
                 [=](float x, float y) { return 0.5f - RoundedBoxDistance(x - hx, y - hy, hx, hy, r); });
}

SpritePtr Circle(int diameter) {
    diameter = std::max(1, diameter);
    const float r = static_cast<float>(diameter) / 2;
    // Coverage falls from 1 to 0 over one pixel across the rim, with 0.5 exactly on it.
    return Shape(fmt::format("Circle_{}", diameter), diameter, diameter, {},
                 [=](float x, float y) { return r + 0.5f - std::hypot(x - r, y - r); });
}

SpritePtr Ring(int diameter, int thickness) {
    diameter = std::max(1, diameter);
    // The upper limit exceeds the radius, so the thickest ring closes into a full disc.
    thickness = std::clamp(thickness, 1, diameter / 2 + 1);
    const float r = static_cast<float>(diameter) / 2, t = static_cast<float>(thickness);
    return Shape(fmt::format("Ring_{}_{}", diameter, thickness), diameter, diameter, {}, [=](float x, float y) {
        const float d = std::hypot(x - r, y - r);
        // The smaller of the outer and inner edge ramps. For diameter 20 and thickness 3, d = 10
        // and d = 7 both give 0.5, and d = 8.5 gives 2, clamped to 1 in Shape.
        return std::min(r + 0.5f - d, d - (r - t) + 0.5f);
    });
}

SpritePtr Gradient(int width, int height, Color from, Color to, bool vertical) {
    const Color32 a = Color32::From(from), b = Color32::From(to);
    const std::string name = fmt::format("Gradient_{}x{}_{:02x}{:02x}{:02x}{:02x}_{:02x}{:02x}{:02x}{:02x}_{}", width, height,
                                         a.r, a.g, a.b, a.a, b.r, b.g, b.b, b.a, vertical ? "v" : "h");
    if (auto found = Find(name)) return found;
    width = std::max(1, width), height = std::max(1, height);
    auto tex = std::make_shared<Texture>(width, height);
    tex->SetName(name);
    auto& px = tex->MutablePixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Sampled at pixel centres, so the end colours are approached but not reached: height
            // 4 runs from 0.125 in the bottom row to 0.875 in the top one.
            const float t = vertical ? (static_cast<float>(height - 1 - y) + 0.5f) / static_cast<float>(height)
                                     : (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            px[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                Color32::From(Color::Lerp(from, to, t));
        }
    }
    auto sprite = Sprite::Create(tex);
    sprite->SetName(name);
    Register(sprite);
    return sprite;
}

SpritePtr White() {
    return Shape("White", 4, 4, {}, [](float, float) { return 1.0f; });
}

SpritePtr Glyph(std::string_view utf8, int pixelSize, FontStyle style) {
    if (utf8.empty()) return nullptr;
    std::size_t pos = 0;
    const char32_t cp = Font::NextCodepoint(utf8, pos);
    SpritePtr sprite = Font::Get(style, pixelSize).GlyphSprite(cp);
    // An existing entry under the same name is kept, not replaced.
    if (sprite && !Find(sprite->Name())) Register(sprite);
    return sprite;
}

SpritePtr Find(std::string_view name) {
    auto& cache = Cache();
    auto it = cache.find(name);
    return it == cache.end() ? nullptr : it->second;
}

void Register(const SpritePtr& sprite) {
    // Filed under the name it has now; a later SetName does not move the entry.
    if (sprite) Cache()[sprite->Name()] = sprite;
}

void SetSpriteSource(SpriteSource source) { Source() = std::move(source); }

SpritePtr Named(std::string_view name) {
    // Cached sprites take precedence over the source's sprites of the same name.
    if (SpritePtr found = Find(name)) return found;
    return Source() ? Source()(name) : nullptr;
}

}  // namespace engine::sprites
