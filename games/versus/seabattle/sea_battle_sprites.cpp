/*
 * Paints ship sprites pixel by pixel and shares them through the engine's sprite registry.
 * ShipSprite builds a name from size and look, returns the sprite registered under it if there is
 * one, and otherwise paints, names and registers a new one.
 */
#include "games/versus/seabattle/sea_battle_sprites.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_factory.h"
#include "engine/render/texture.h"

namespace games::seabattle {
namespace {

struct Paint {
    engine::Color hull, outline, deck, window;
};

Paint PaintOf(ShipLook look) {
    switch (look) {
        case ShipLook::Grey:
            return {{0.62f, 0.62f, 0.62f, 1}, {0.38f, 0.38f, 0.38f, 1}, {0.72f, 0.72f, 0.72f, 1}, {0.45f, 0.45f, 0.45f, 1}};
        case ShipLook::White:
            return {{0.96f, 0.97f, 0.98f, 1}, {0.45f, 0.5f, 0.56f, 1}, {0.86f, 0.89f, 0.92f, 1}, {0.45f, 0.5f, 0.56f, 1}};
        case ShipLook::Normal:
        default:
            return {{0.27f, 0.35f, 0.42f, 1}, {0.13f, 0.17f, 0.21f, 1}, {0.42f, 0.5f, 0.58f, 1}, {0.95f, 0.85f, 0.45f, 1}};
    }
}

// Unknown looks fall back to normal here as in PaintOf; the two must agree, because the name
// decides which painted sprite is reused.
const char* LookName(ShipLook look) {
    switch (look) {
        case ShipLook::Grey:
            return "grey";
        case ShipLook::White:
            return "white";
        default:
            return "normal";
    }
}

}  // namespace

std::string ShipSpriteName(int size, ShipLook look) {
    return "SeaBattleShip" + std::to_string(size) + "_" + LookName(look);
}

engine::SpritePtr ShipSprite(int size, ShipLook look) {
    const std::string name = ShipSpriteName(size, look);
    if (engine::SpritePtr found = engine::sprites::Find(name)) return found;
    const int w = std::max(1, size) * kCellSize, h = kCellSize;
    const Paint paint = PaintOf(look);
    // Starts fully transparent, so pixels skipped by the loop stay clear.
    auto tex = std::make_shared<engine::Texture>(w, h, engine::Color32{255, 255, 255, 0});
    tex->SetName(name);
    std::vector<engine::Color32>& px = tex->MutablePixels();
    const float margin = 10, half = h / 2.0f - margin, bow = h * 0.9f, stern = 14, edge = 5;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Measured at the pixel's centre; fy is the distance from the middle line, so both
            // halves of the hull mirror each other.
            const float fx = static_cast<float>(x) + 0.5f, fy = std::fabs(static_cast<float>(y) + 0.5f - h / 2.0f);
            // The hull's half height at fx: a rounded bow to the right, rounded stern corners.
            const float toBow = static_cast<float>(w) - margin - fx;
            // The square root rounds the bow: 22.5 pixels from the tip, 22.5 / 90 = 0.25 gives
            // half of the 40 pixel half height, 20. Past the tip, -1 leaves no coverage.
            float allowed = toBow <= 0 ? -1 : half * std::sqrt(std::min(1.0f, toBow / bow));
            const float fromStern = fx - margin;
            if (fromStern < stern) {
                const float d = stern - fromStern;
                // A corner circle of radius 14 raises the limit from 26 at the margin to 40
                // fourteen pixels on; the outer min keeps the bow's limit where that is lower.
                allowed = std::min(allowed, half - stern + std::sqrt(std::max(0.0f, stern * stern - d * d)));
            }
            const float inside = allowed - fy;  // distance inside the hull's edge, in pixels (roughly)
            // Softens the edge: a centre exactly on it gets 0.5, half a pixel inside 1, half a
            // pixel outside 0.
            const float coverage = std::clamp(inside + 0.5f, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            engine::Color c = inside < edge ? paint.outline : (fy < half * 0.35f ? paint.deck : paint.hull);
            // A window in the middle of every cell but the bow's.
            const int cell = x / kCellSize;
            const float cx = (static_cast<float>(cell) + 0.5f) * kCellSize;
            // A ship of size 1 has only the bow's cell and still gets a window; size 3 gets them
            // in cells 0 and 1.
            if (cell < size - 1 || size == 1) {
                if (std::hypot(fx - cx, fy) < h * 0.11f) c = paint.window;
            }
            // Set last, since picking a paint replaces the whole colour, alpha included.
            c.a = coverage;
            px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = engine::Color32::From(c);
        }
    }
    engine::SpritePtr sprite = engine::Sprite::Create(tex);
    sprite->SetName(name);
    // Without this the lookup at the top would miss and every call would paint again.
    engine::sprites::Register(sprite);
    return sprite;
}

}  // namespace games::seabattle
