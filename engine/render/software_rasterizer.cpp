#include "engine/render/software_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// x * y / 255, rounded, exact for 0..255 inputs.
inline std::uint32_t Mul255(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

inline std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v + 0.5f), 0, 255));
}

// Source over destination, straight alpha.
inline void Blend(Color32& d, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        d = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
        return;
    }
    const std::uint32_t ia = 255 - a;
    d.r = static_cast<std::uint8_t>(Mul255(r, a) + Mul255(d.r, ia));
    d.g = static_cast<std::uint8_t>(Mul255(g, a) + Mul255(d.g, ia));
    d.b = static_cast<std::uint8_t>(Mul255(b, a) + Mul255(d.b, ia));
    d.a = static_cast<std::uint8_t>(a + Mul255(d.a, ia));
}

// Texel lookups. u, v in 0..1 with v = 0 at the bottom; the texture's row 0 is its top.
struct Sampler {
    const Color32* pixels = nullptr;
    int width = 1, height = 1;
    bool bilinear = false;

    explicit Sampler(const Texture* t) {
        if (!t) return;
        pixels = t->Pixels().data();
        width = t->Width();
        height = t->Height();
        bilinear = t->Filter() == FilterMode::Bilinear;
    }

    Color32 Point(float u, float v) const {
        const int x = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(width))), 0, width - 1);
        const int y = std::clamp(static_cast<int>(std::floor((1 - v) * static_cast<float>(height))), 0, height - 1);
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }

    // Bilinear with clamped edges, 8-bit weights.
    Color32 Linear(float u, float v) const {
        const float fx = u * static_cast<float>(width) - 0.5f;
        const float fy = (1 - v) * static_cast<float>(height) - 0.5f;
        const float flx = std::floor(fx), fly = std::floor(fy);
        const int wx = static_cast<int>((fx - flx) * 256.0f), wy = static_cast<int>((fy - fly) * 256.0f);
        const int x0 = std::clamp(static_cast<int>(flx), 0, width - 1), x1 = std::clamp(static_cast<int>(flx) + 1, 0, width - 1);
        const int y0 = std::clamp(static_cast<int>(fly), 0, height - 1), y1 = std::clamp(static_cast<int>(fly) + 1, 0, height - 1);
        const auto at = [&](int x, int y) {
            return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
        };
        const Color32 a = at(x0, y0), b = at(x1, y0), c = at(x0, y1), d = at(x1, y1);
        const auto mix = [&](int pa, int pb, int pc, int pd) {
            const int top = pa * (256 - wx) + pb * wx;
            const int bottom = pc * (256 - wx) + pd * wx;
            return static_cast<std::uint8_t>((top * (256 - wy) + bottom * wy + (1 << 15)) >> 16);
        };
        return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
    }

    Color32 Sample(float u, float v) const { return bilinear ? Linear(u, v) : Point(u, v); }
};

inline void ShadeAndBlend(Color32& dst, const Sampler& s, bool textured, float u, float v, float r, float g, float b,
                          float a) {
    std::uint32_t cr = ToByte(r), cg = ToByte(g), cb = ToByte(b), ca = ToByte(a);
    if (textured) {
        const Color32 t = s.Sample(u, v);
        cr = Mul255(cr, t.r);
        cg = Mul255(cg, t.g);
        cb = Mul255(cb, t.b);
        ca = Mul255(ca, t.a);
    }
    Blend(dst, cr, cg, cb, ca);
}

inline bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

}  // namespace

SoftwareRasterizer::SoftwareRasterizer(Texture& target) : m_Target(&target) {
    m_View.viewport = {0, 0, static_cast<float>(target.Width()), static_cast<float>(target.Height())};
    m_ViewBounds = ToPixelBounds(m_View.viewport);
}

void SoftwareRasterizer::Clear(Color32 colour) {
    auto& px = m_Target->MutablePixels();
    std::fill(px.begin(), px.end(), colour);
}

SoftwareRasterizer::Bounds SoftwareRasterizer::ToPixelBounds(Rect r) const {
    const int w = m_Target->Width(), h = m_Target->Height();
    // Pixel columns whose centres lie in [xMin, xMax); rows likewise, flipped to top-down.
    const auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    const float top = static_cast<float>(h) - r.yMax(), bottom = static_cast<float>(h) - r.yMin();
    Bounds b{first(r.xMin()), first(top), first(r.xMax()), first(bottom)};
    b.x0 = std::clamp(b.x0, 0, w);
    b.x1 = std::clamp(b.x1, 0, w);
    b.y0 = std::clamp(b.y0, 0, h);
    b.y1 = std::clamp(b.y1, 0, h);
    return b;
}

void SoftwareRasterizer::ClearRect(Rect pixels, Color32 colour) {
    const Bounds b = ToPixelBounds(pixels);
    if (b.Empty()) return;
    auto& px = m_Target->MutablePixels();
    const auto w = static_cast<std::size_t>(m_Target->Width());
    for (int y = b.y0; y < b.y1; ++y) {
        auto row = px.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * w);
        std::fill(row + b.x0, row + b.x1, colour);
    }
}

void SoftwareRasterizer::SetView(const ViewSetup& view) {
    m_View = view;
    m_ViewBounds = ToPixelBounds(view.viewport);
    if (view.clear) ClearRect(view.viewport, Color32::From(view.clearColor));
}

SoftwareRasterizer::ScreenVertex SoftwareRasterizer::Project(const Matrix4x4& toClip, const Vertex& v) const {
    const Vector3 c = toClip.MultiplyPoint(v.position);
    const Rect& vp = m_View.viewport;
    const float x = vp.x + (c.x + 1) * 0.5f * vp.width;
    const float yUp = vp.y + (c.y + 1) * 0.5f * vp.height;
    return {x,
            static_cast<float>(m_Target->Height()) - yUp,
            v.uv.x,
            v.uv.y,
            static_cast<float>(v.color.r),
            static_cast<float>(v.color.g),
            static_cast<float>(v.color.b),
            static_cast<float>(v.color.a)};
}

void SoftwareRasterizer::Draw(const DrawItem& item) {
    if (!item.mesh || item.mesh->Empty() || m_ViewBounds.Empty()) return;
    Bounds clip = m_ViewBounds;
    if (item.clip) {
        // The clip rectangle is in world space; its projected bounding box limits the pixels.
        const Matrix4x4& wc = m_View.worldToClip;
        const Rect& r = item.clipRect;
        const Vector3 corners[4] = {{r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}};
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vector3& p : corners) {
            const Vector3 c = wc.MultiplyPoint(p);
            const Rect& vp = m_View.viewport;
            const float x = vp.x + (c.x + 1) * 0.5f * vp.width, y = vp.y + (c.y + 1) * 0.5f * vp.height;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        const Bounds cb = ToPixelBounds(Rect::MinMax(x0, y0, x1, y1));
        clip = {std::max(clip.x0, cb.x0), std::max(clip.y0, cb.y0), std::min(clip.x1, cb.x1), std::min(clip.y1, cb.y1)};
        if (clip.Empty()) return;
    }
    const Matrix4x4 toClip = m_View.worldToClip * item.localToWorld;
    const Mesh& mesh = *item.mesh;
    m_Scratch.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) m_Scratch[i] = Project(toClip, mesh.vertices[i]);

    const Texture* texture = item.texture.get();
    const auto& idx = mesh.indices;
    const std::size_t n = idx.size() - idx.size() % 3;
    const std::size_t vcount = m_Scratch.size();
    std::size_t i = 0;
    while (i < n) {
        // Quads as Mesh::AddQuad writes them: (b, b+1, b+2, b+2, b+3, b).
        if (i + 6 <= n) {
            const std::uint32_t b = idx[i];
            if (b + 3 < vcount && idx[i + 1] == b + 1 && idx[i + 2] == b + 2 && idx[i + 3] == b + 2 &&
                idx[i + 4] == b + 3 && idx[i + 5] == b && DrawRectQuad(&m_Scratch[b], texture, clip)) {
                i += 6;
                continue;
            }
        }
        const std::uint32_t a = idx[i], b = idx[i + 1], c = idx[i + 2];
        if (a < vcount && b < vcount && c < vcount) DrawTriangle(m_Scratch[a], m_Scratch[b], m_Scratch[c], texture, clip);
        i += 3;
    }
}

// An axis-aligned quad of one colour whose u follows x and v follows y: every sprite and glyph that
// is not rotated. Returns false (nothing drawn) when the quad is not of that shape.
bool SoftwareRasterizer::DrawRectQuad(const ScreenVertex* q, const Texture* texture, const Bounds& clip) {
    const ScreenVertex &bl = q[0], &tl = q[1], &tr = q[2], &br = q[3];
    if (!Near(bl.x, tl.x) || !Near(tr.x, br.x) || !Near(bl.y, br.y) || !Near(tl.y, tr.y)) return false;
    if (bl.u != tl.u || tr.u != br.u || bl.v != br.v || tl.v != tr.v) return false;
    for (int k = 1; k < 4; ++k) {
        if (q[k].r != bl.r || q[k].g != bl.g || q[k].b != bl.b || q[k].a != bl.a) return false;
    }
    const float xa = bl.x, xb = br.x, ya = bl.y, yb = tl.y;
    if (xa == xb || ya == yb) return true;  // no area
    const auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    const int px0 = std::max(clip.x0, first(std::min(xa, xb))), px1 = std::min(clip.x1, first(std::max(xa, xb)));
    const int py0 = std::max(clip.y0, first(std::min(ya, yb))), py1 = std::min(clip.y1, first(std::max(ya, yb)));
    if (px0 >= px1 || py0 >= py1) return true;

    const std::uint32_t cr = ToByte(bl.r), cg = ToByte(bl.g), cb = ToByte(bl.b), ca = ToByte(bl.a);
    if (ca == 0) return true;
    const auto stride = static_cast<std::size_t>(m_Target->Width());
    Color32* out = m_Target->MutablePixels().data();

    if (!texture) {
        for (int y = py0; y < py1; ++y) {
            Color32* row = out + static_cast<std::size_t>(y) * stride;
            for (int x = px0; x < px1; ++x) Blend(row[x], cr, cg, cb, ca);
        }
        return true;
    }

    const Sampler s(texture);
    const float dudx = (br.u - bl.u) / (xb - xa), dvdy = (tl.v - bl.v) / (yb - ya);
    const float u0 = bl.u + (static_cast<float>(px0) + 0.5f - xa) * dudx;
    const bool white = cr == 255 && cg == 255 && cb == 255 && ca == 255;
    // Texels map one to one onto pixels, centre on centre: bilinear equals point sampling.
    const float texelsPerPixelX = dudx * static_cast<float>(s.width), texelsPerPixelY = -dvdy * static_cast<float>(s.height);
    const float sx = u0 * static_cast<float>(s.width) - 0.5f;
    const float sy0 = (1 - (bl.v + (static_cast<float>(py0) + 0.5f - ya) * dvdy)) * static_cast<float>(s.height) - 0.5f;
    const bool aligned = Near(std::fabs(texelsPerPixelX), 1) && Near(std::fabs(texelsPerPixelY), 1) &&
                         Near(sx, std::round(sx)) && Near(sy0, std::round(sy0));
    if (!s.bilinear || aligned) {
        // Fixed-point (16.16) texel column stepping.
        const double colStart = static_cast<double>(u0) * s.width;
        const auto fx0 = static_cast<std::int64_t>(std::floor(colStart * 65536.0));
        const auto dfx = static_cast<std::int64_t>(std::llround(static_cast<double>(dudx) * s.width * 65536.0));
        for (int y = py0; y < py1; ++y) {
            const float v = bl.v + (static_cast<float>(y) + 0.5f - ya) * dvdy;
            const int ty = std::clamp(static_cast<int>(std::floor((1 - v) * static_cast<float>(s.height))), 0, s.height - 1);
            const Color32* texRow = s.pixels + static_cast<std::size_t>(ty) * static_cast<std::size_t>(s.width);
            Color32* row = out + static_cast<std::size_t>(y) * stride;
            std::int64_t fx = fx0;
            for (int x = px0; x < px1; ++x, fx += dfx) {
                const int tx = std::clamp(static_cast<int>(fx >> 16), 0, s.width - 1);
                const Color32 t = texRow[tx];
                if (white) {
                    Blend(row[x], t.r, t.g, t.b, t.a);
                } else {
                    Blend(row[x], Mul255(cr, t.r), Mul255(cg, t.g), Mul255(cb, t.b), Mul255(ca, t.a));
                }
            }
        }
        return true;
    }
    for (int y = py0; y < py1; ++y) {
        const float v = bl.v + (static_cast<float>(y) + 0.5f - ya) * dvdy;
        Color32* row = out + static_cast<std::size_t>(y) * stride;
        float u = u0;
        for (int x = px0; x < px1; ++x, u += dudx) {
            const Color32 t = s.Linear(u, v);
            Blend(row[x], Mul255(cr, t.r), Mul255(cg, t.g), Mul255(cb, t.b), Mul255(ca, t.a));
        }
    }
    return true;
}

void SoftwareRasterizer::DrawTriangle(ScreenVertex a, ScreenVertex b, ScreenVertex c, const Texture* texture,
                                      const Bounds& clip) {
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0 || !std::isfinite(area)) return;
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    // Edge p->q: E(x, y) = A x + B y + C, >= 0 inside. The same two points give exactly negated
    // coefficients in the neighbouring triangle, so shared edges split pixels without overlap.
    struct Edge {
        float A, B, C;
    };
    const auto edge = [](const ScreenVertex& p, const ScreenVertex& q) {
        return Edge{p.y - q.y, q.x - p.x, p.x * q.y - q.x * p.y};
    };
    const Edge edges[3] = {edge(a, b), edge(b, c), edge(c, a)};

    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const int py0 = std::max(clip.y0, static_cast<int>(std::floor(minY))), py1 = std::min(clip.y1, static_cast<int>(std::ceil(maxY)) + 1);
    const int bx0 = std::max(clip.x0, static_cast<int>(std::floor(minX))), bx1 = std::min(clip.x1, static_cast<int>(std::ceil(maxX)) + 1);
    if (py0 >= py1 || bx0 >= bx1) return;

    // Plane gradients of the attributes.
    const float e1x = b.x - a.x, e1y = b.y - a.y, e2x = c.x - a.x, e2y = c.y - a.y;
    const auto grad = [&](float fa, float fb, float fc, float& dx, float& dy) {
        dx = ((fb - fa) * e2y - (fc - fa) * e1y) / area;
        dy = ((fc - fa) * e1x - (fb - fa) * e2x) / area;
    };
    float dudx, dudy, dvdx, dvdy, drdx, drdy, dgdx, dgdy, dbdx, dbdy, dadx, dady;
    grad(a.u, b.u, c.u, dudx, dudy);
    grad(a.v, b.v, c.v, dvdx, dvdy);
    grad(a.r, b.r, c.r, drdx, drdy);
    grad(a.g, b.g, c.g, dgdx, dgdy);
    grad(a.b, b.b, c.b, dbdx, dbdy);
    grad(a.a, b.a, c.a, dadx, dady);

    const Sampler s(texture);
    const bool textured = texture != nullptr;
    const auto stride = static_cast<std::size_t>(m_Target->Width());
    Color32* out = m_Target->MutablePixels().data();

    for (int y = py0; y < py1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        int x0 = bx0, x1 = bx1;
        bool empty = false;
        for (const Edge& e : edges) {
            const float rest = e.B * yc + e.C;
            if (e.A > 0) {  // x >= t, ties inside
                x0 = std::max(x0, static_cast<int>(std::ceil(-rest / e.A - 0.5f)));
            } else if (e.A < 0) {  // x <= t, ties outside
                x1 = std::min(x1, static_cast<int>(std::ceil(-rest / e.A - 0.5f)));
            } else if (rest < 0 || (rest == 0 && e.B <= 0)) {
                empty = true;
            }
        }
        if (empty || x0 >= x1) continue;
        const float dx0 = static_cast<float>(x0) + 0.5f - a.x, dy0 = yc - a.y;
        float u = a.u + dudx * dx0 + dudy * dy0, v = a.v + dvdx * dx0 + dvdy * dy0;
        float r = a.r + drdx * dx0 + drdy * dy0, g = a.g + dgdx * dx0 + dgdy * dy0;
        float bb = a.b + dbdx * dx0 + dbdy * dy0, al = a.a + dadx * dx0 + dady * dy0;
        Color32* row = out + static_cast<std::size_t>(y) * stride;
        for (int x = x0; x < x1; ++x) {
            ShadeAndBlend(row[x], s, textured, u, v, r, g, bb, al);
            u += dudx, v += dvdx, r += drdx, g += dgdx, bb += dbdx, al += dadx;
        }
    }
}

}  // namespace engine
