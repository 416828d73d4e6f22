/*
 * Paints a described sprite into a texture, layer by layer. PaintSprite has ShapeMask turn each
 * layer into a Mask of coverage without colour, then Canvas::Lay blends a colour through that mask
 * over what earlier layers left. An outline is the same mask widened by Grow and laid first, so
 * the shape covers its inner part. Colours stay floating point until Canvas::ToTexture converts
 * them, which keeps rounding from adding up over the layers. A glyph the font lacks yields an
 * empty mask and an entry in `missing`, and painting goes on, so one call can collect several.
 */
#include "tools/spritegen/sprite_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"
#include "engine/render/sprite_factory.h"

namespace tools {
namespace {

// Coverage 0..1 per pixel, row 0 at the top.
struct Mask {
    int width = 0, height = 0;
    // Row by row, width * height entries; At relies on that size.
    std::vector<float> alpha;
    // Outside the mask the coverage is 0, which lets Stretch and Grow sample beyond the edges
    // without bounds checks of their own.
    float At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// The alpha of a factory sprite's rectangle (sprite rectangles count rows from the texture's bottom).
Mask FromSprite(const engine::Sprite& sprite) {
    const engine::Texture& texture = *sprite.GetTexture();
    const engine::Rect r = sprite.GetRect();
    Mask m{static_cast<int>(r.width), static_cast<int>(r.height), {}};
    // Turns the bottom-based row into a top-based one: in a texture 100 high, a rectangle with y
    // 10 and height 20 starts at row 100 - 10 - 20 = 70.
    const int left = static_cast<int>(r.x), top = texture.Height() - static_cast<int>(r.y) - m.height;
    m.alpha.reserve(static_cast<std::size_t>(m.width) * static_cast<std::size_t>(m.height));
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) m.alpha.push_back(static_cast<float>(texture.GetPixel(left + x, top + y).a) / 255.0f);
    }
    return m;
}

// `m` resampled (bilinearly) to width x height.
Mask Stretch(const Mask& m, int width, int height) {
    if (m.width == width && m.height == height) return m;
    Mask out{width, height, {}};
    out.alpha.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const float sx = static_cast<float>(m.width) / static_cast<float>(width), sy = static_cast<float>(m.height) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Maps pixel centres to pixel centres. Shrinking 4 pixels to 2 gives sx = 2, so x = 0
            // lands on 0.5, halfway between source pixels 0 and 1, and x = 1 on 2.5.
            const float fx = (static_cast<float>(x) + 0.5f) * sx - 0.5f, fy = (static_cast<float>(y) + 0.5f) * sy - 0.5f;
            // floor, not a plain cast: when enlarging, fx can be -0.25, which must give pixel -1
            // with weight 0.75 for pixel 0; a cast would give 0 and a negative weight.
            const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
            const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
            const float top = m.At(x0, y0) * (1 - tx) + m.At(x0 + 1, y0) * tx;
            const float bottom = m.At(x0, y0 + 1) * (1 - tx) + m.At(x0 + 1, y0 + 1) * tx;
            out.alpha.push_back(top * (1 - ty) + bottom * ty);
        }
    }
    return out;
}

// Circles and rings are requested at the larger side of the box and then squeezed to it, so a 120
// x 60 circle starts from diameter 120 and becomes an ellipse. The masks copy the alpha, so the
// factory's sprites need not outlive the call.
Mask ShapeMask(const SpriteLayer& layer, std::vector<std::string>* missing) {
    const int w = layer.width, h = layer.height, d = std::max(w, h);
    switch (layer.shape) {
        case SpriteShape::Rect: return FromSprite(*engine::sprites::RoundedRect(w, h, 0));
        case SpriteShape::RoundedRect: return FromSprite(*engine::sprites::RoundedRect(w, h, layer.radius));
        case SpriteShape::Circle: return Stretch(FromSprite(*engine::sprites::Circle(d)), w, h);
        case SpriteShape::Ring: return Stretch(FromSprite(*engine::sprites::Ring(d, layer.thickness)), w, h);
        case SpriteShape::Glyph: {
            const engine::FontStyle style = layer.bold ? engine::FontStyle::Bold : engine::FontStyle::Regular;
            std::size_t pos = 0;
            const char32_t cp = engine::Font::NextCodepoint(layer.text, pos);
            engine::SpritePtr glyph = engine::Font::Get(style, layer.fontSize).HasGlyph(cp)
                                          ? engine::sprites::Glyph(layer.text, layer.fontSize, style)
                                          : nullptr;
            // Reached both when the font lacks the code point and when the factory returns null.
            // The empty mask tells PaintSprite to skip the layer, and with a null `missing` that
            // happens silently.
            if (!glyph) {
                if (missing) missing->push_back(layer.text);
                return {};
            }
            return FromSprite(*glyph);
        }
    }
    return {};
}

// `m` grown by `by` pixels all round, with anti-aliased edges: the outline's coverage. A covered
// pixel q gives a pixel p at distance d the coverage m(q) + by - d (the coverage of an edge
// moved `by` pixels out), so the outline's outer edge is as smooth as the shape's.
Mask Grow(const Mask& m, int by) {
    Mask out{m.width + 2 * by, m.height + 2 * by, {}};
    // A fully covered pixel contributes 1 + by - d, which reaches 0 at d = by + 1, so nothing at
    // or beyond that distance matters. For by = 1 the kernel keeps 9 of 25 offsets.
    const int reach = by + 1;
    std::vector<std::pair<std::pair<int, int>, float>> kernel;  // offset, distance
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
            if (d < static_cast<float>(reach)) kernel.push_back({{dx, dy}, d});
        }
    }
    out.alpha.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0.0f);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float best = 0;
            for (const auto& [o, d] : kernel) {
                // The output starts `by` pixels further left and up than `m`, hence the
                // subtraction.
                const float c = m.At(x - by + o.first, y - by + o.second);
                // With by = 3, a full pixel at distance 3 gives 1 and one at offset (2, 3),
                // distance about 3.61, gives 0.39. The test c > 0 is essential: an empty pixel at
                // distance 0 would otherwise give 3, clamped to 1, and fill the whole mask.
                if (c > 0) best = std::max(best, std::clamp(c + static_cast<float>(by) - d, 0.0f, 1.0f));
            }
            out.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)] = best;
        }
    }
    return out;
}

// `u` and `v` run from 0 to 1 across the mask, from its top-left. The sign of f picks white or
// black and its size scales the strength: style Top at v = 0.25 has f = 0.5, so light 0.35 moves
// the colour 0.175 of the way to white. Alpha is kept.
engine::Color Shaded(engine::Color c, const SpriteShade& shade, float u, float v) {
    float f = 1 - 2 * v;  // 1 at the top, -1 at the bottom
    if (shade.style == ShadeStyle::Round) {
        constexpr float hx = 0.35f, hy = 0.3f;  // the highlight
        // The divisor is the distance from the highlight to the bottom-right corner, the farthest
        // one, so f falls from 1 at the highlight to -1 there.
        f = 1 - 2 * std::hypot(u - hx, v - hy) / std::hypot(1 - hx, 1 - hy);
    }
    const engine::Color towards = f >= 0 ? engine::Color{1, 1, 1, c.a} : engine::Color{0, 0, 0, c.a};
    return engine::Color::Lerp(c, towards, std::min(1.0f, std::fabs(f) * (f >= 0 ? shade.light : shade.dark)));
}

class Canvas {
public:
    Canvas(int width, int height) : m_Width(width), m_Height(height), m_Pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), engine::Color{0, 0, 0, 0}) {}

    // Lays `mask`, its top-left at (left, top), coloured by `colour(x, y)` (mask pixels), over
    // what is there.
    template <class ColourAt>
    void Lay(const Mask& mask, int left, int top, const ColourAt& colour) {
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                const int px = left + x, py = top + y;
                const float coverage = mask.At(x, y);
                // Clips to the canvas, so a layer or its outline may hang over the edge.
                if (coverage <= 0 || px < 0 || py < 0 || px >= m_Width || py >= m_Height) continue;
                engine::Color s = colour(x, y);
                s.a *= coverage;
                engine::Color& d = m_Pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(px)];
                const float a = s.a + d.a * (1 - s.a);
                // A fully transparent colour over an empty pixel gives 0 here, and mix would
                // divide by it.
                if (a <= 0) continue;
                // Weighs colours by alpha, as straight alpha needs. Over an empty pixel d.a is 0
                // and the result is exactly the new colour, so soft edges pick up no black from
                // the initial pixels.
                const auto mix = [&](float sc, float dc) { return (sc * s.a + dc * d.a * (1 - s.a)) / a; };
                // All four values are computed before the assignment, so each mix still reads the
                // old `d`.
                d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), a};
            }
        }
    }

    engine::Texture ToTexture() const {
        engine::Texture texture(m_Width, m_Height);
        auto& pixels = texture.MutablePixels();
        for (std::size_t i = 0; i < m_Pixels.size(); ++i) pixels[i] = engine::Color32::From(m_Pixels[i]);
        return texture;
    }

private:
    int m_Width, m_Height;
    std::vector<engine::Color> m_Pixels;  // straight alpha; transparent black at first
};

}  // namespace

engine::Texture PaintSprite(const SpriteDescription& sprite, std::vector<std::string>* missing) {
    Canvas canvas(sprite.width, sprite.height);
    for (const SpriteLayer& layer : sprite.layers) {
        const Mask mask = ShapeMask(layer, missing);
        if (mask.width == 0 || mask.height == 0) continue;
        // `at` is the centre: with x = 64 and a mask 120 wide the left edge is 4. A width of 121
        // gives 3.5, which lround takes away from zero, to 4.
        const int left = static_cast<int>(std::lround(layer.at.x - static_cast<float>(mask.width) / 2));
        const int top = static_cast<int>(std::lround(layer.at.y - static_cast<float>(mask.height) / 2));
        if (layer.outline) {
            const int by = layer.outline->width;
            // The grown mask is `by` pixels larger on each side, so it moves back by that much to
            // stay centred. It also covers the shape's inside, so a translucent fill shows the
            // outline's colour beneath it.
            canvas.Lay(Grow(mask, by), left - by, top - by, [&](int, int) { return layer.outline->color; });
        }
        engine::SpritePtr gradient;
        if (layer.gradient) {
            // Sized to the mask, not the sprite, so the colours run across the shape's own box.
            const SpriteGradient& g = *layer.gradient;
            // The factory's gradients run from their first colour at the bottom (or left).
            gradient = g.vertical ? engine::sprites::Gradient(mask.width, mask.height, g.to, g.from, true)
                                  : engine::sprites::Gradient(mask.width, mask.height, g.from, g.to, false);
        }
        canvas.Lay(mask, left, top, [&](int x, int y) {
            engine::Color c = gradient ? gradient->GetTexture()->GetPixel(x, y).ToColor() : layer.color;
            if (layer.shade) {
                // Adding 0.5 samples at pixel centres, which treats opposite edges alike: in a
                // mask 2 high the rows get v = 0.25 and 0.75.
                c = Shaded(c, *layer.shade, (static_cast<float>(x) + 0.5f) / static_cast<float>(mask.width),
                           (static_cast<float>(y) + 0.5f) / static_cast<float>(mask.height));
            }
            return c;
        });
    }
    return canvas.ToTexture();
}

}  // namespace tools
