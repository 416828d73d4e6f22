/*
 * Paints meshes, rectangles and clears into a texture on the CPU. Draw projects an item to screen
 * coordinates under the current view and queues it with its own pixel bounds; Flush then paints
 * the queue in order, cut into horizontal bands that worker threads share. Without workers each
 * operation is flushed as soon as it is queued; with them the target holds the result only after
 * Flush. Paint sends upright one-colour quads to DrawRectQuad and the rest to DrawTriangle. There
 * is no depth test, so later operations cover earlier ones, and screen rows count from the top.
 */
#include "engine/render/software_rasterizer.h"

#include "engine/render/band_workers.h"
#include "engine/render/pixel_blend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>

namespace engine {
namespace {

using pixels::Mul255;

inline std::uint8_t ToByte(float v) {
    // Rounds to nearest and holds the result to a byte: 127.5 gives 128 and 300 gives 255.
    // Interpolated colours can stray slightly past either end.
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v + 0.5f), 0, 255));
}

inline void Blend(Color32& d, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    pixels::BlendOne(d, r, g, b, a);
}

// Texel lookups. u, v in 0..1 with v = 0 at the bottom; the texture's row 0 is its top.
struct Sampler {
    const Color32* pixels = nullptr;
    int width = 1, height = 1;
    bool bilinear = false;

    explicit Sampler(const Texture* t) {
        // Without a texture the pixel pointer stays null, so Sample must not be called;
        // ShadeAndBlend checks its textured flag first.
        if (!t) return;
        pixels = t->Pixels().data();
        width = t->Width();
        height = t->Height();
        bilinear = t->Filter() == FilterMode::Bilinear;
    }

    Color32 Point(float u, float v) const {
        // The clamp matters at the far edge: u = 1 gives x = width, one past the last texel. The
        // row uses 1 - v because v runs upwards and rows run downwards.
        const int x = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(width))), 0, width - 1);
        const int y = std::clamp(static_cast<int>(std::floor((1 - v) * static_cast<float>(height))), 0, height - 1);
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }

    // Bilinear with clamped edges, 8-bit weights.
    Color32 Linear(float u, float v) const {
        // Half a texel is taken off because texel centres lie at .5. With width 4 and u = 0.5, fx
        // is 1.5, so texels 1 and 2 are mixed with wx = 128, half each.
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
            // The horizontal and vertical weights each add up to 256, so the sum is scaled by
            // 65536; adding 1 << 15 before the shift rounds to nearest.
            return static_cast<std::uint8_t>((top * (256 - wy) + bottom * wy + (1 << 15)) >> 16);
        };
        return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
    }

    Color32 Sample(float u, float v) const { return bilinear ? Linear(u, v) : Point(u, v); }
};

inline void ShadeAndBlend(Color32& dst, const Sampler& s, bool textured, float u, float v, float r, float g, float b,
                          float a) {
    // Colours arrive as floats from 0 to 255 and are rounded before the texel multiplies them, so
    // vertex colour and alpha act as a tint.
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

SoftwareRasterizer::SoftwareRasterizer(Texture& target, int threads) : m_Target(&target) {
    // Until SetView is called the view covers the whole target.
    m_View.viewport = {0, 0, static_cast<float>(target.Width()), static_cast<float>(target.Height())};
    m_ViewBounds = ToPixelBounds(m_View.viewport);
    if (threads > 0) m_Workers = std::make_unique<BandWorkers>(threads);
    // Flush picks a row buffer by slot. There is one more than there are workers, so slot 0 exists
    // even when no worker does.
    m_Rows.resize(static_cast<std::size_t>(threads) + 1);
}

SoftwareRasterizer::~SoftwareRasterizer() = default;

int SoftwareRasterizer::DefaultThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // One core is left for the calling thread and at most three workers are used: 8 cores give 3,
    // 2 give 1. hardware_concurrency may return 0 when the count is unknown, which the clamp turns
    // into no workers.
    return std::clamp(cores - 1, 0, 3);
}

void SoftwareRasterizer::Clear(Color32 colour) {
    const int w = m_Target->Width(), h = m_Target->Height();
    // Covers the whole target whatever the current view, and is queued like a draw, so it takes
    // its place in the painting order.
    Keep({{0, 0, w, h}, {0, 0, w, h}, true, colour, nullptr, 0, 0, 0, 0});
}

SoftwareRasterizer::Bounds SoftwareRasterizer::ToPixelBounds(Rect r) const {
    const int w = m_Target->Width(), h = m_Target->Height();
    // Pixel columns whose centres lie in [xMin, xMax); rows likewise, flipped to top-down.
    const auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    // Rectangles have y upwards while rows run downwards: on a target 100 high, y from 10 to 30
    // becomes rows 70 to 90. The edge at 2.5 starts at column 2 and the edge at 2.6 at column 3.
    const float top = static_cast<float>(h) - r.yMax(), bottom = static_cast<float>(h) - r.yMin();
    Bounds b{first(r.xMin()), first(top), first(r.xMax()), first(bottom)};
    // The painters index the pixel array without checks of their own, so bounds must be held to
    // the target here.
    b.x0 = std::clamp(b.x0, 0, w);
    b.x1 = std::clamp(b.x1, 0, w);
    b.y0 = std::clamp(b.y0, 0, h);
    b.y1 = std::clamp(b.y1, 0, h);
    return b;
}

void SoftwareRasterizer::ClearRect(Rect pixels, Color32 colour) {
    const Bounds b = ToPixelBounds(pixels);
    if (b.Empty()) return;
    Keep({b, b, true, colour, nullptr, 0, 0, 0, 0});
}

// The view applies to the draws that follow. Operations already queued carry projected vertices
// and their own clip, so a change of view does not move them.
void SoftwareRasterizer::SetView(const ViewSetup& view) {
    m_View = view;
    m_ViewBounds = ToPixelBounds(view.viewport);
    if (view.clear) ClearRect(view.viewport, Color32::From(view.clearColor));
}

SoftwareRasterizer::ScreenVertex SoftwareRasterizer::Project(const Matrix4x4& toClip, const Vertex& v) const {
    const Vector3 c = toClip.MultiplyPoint(v.position);
    const Rect& vp = m_View.viewport;
    // Clip coordinates from -1 to 1 map onto the viewport: with x = 0 and width 800, c.x = 0.5
    // lands at 600. The depth is dropped, and y is flipped below to count from the top.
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

// Projects the item's vertices, works out which pixels it can touch and queues it. Items that
// cannot reach a pixel leave nothing behind in the shared arrays, so an item outside the view
// costs no painting time.
void SoftwareRasterizer::Draw(const DrawItem& item) {
    if (!item.mesh || item.mesh->Empty() || m_ViewBounds.Empty()) return;
    Bounds clip = m_ViewBounds;
    if (item.clip) {
        // The clip rectangle is in world space; its projected bounding box limits the pixels.
        const Matrix4x4& wc = m_View.worldToClip;
        const Rect& r = item.clipRect;
        const Vector3 corners[4] = {{r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}};
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        // All four corners are projected because a turned view can make any of them the outermost.
        // The limit is the upright box around them, not the turned shape itself.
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
    // The arrays are shared by all queued items and may move in memory as they grow, so the
    // operation records offsets, not pointers. Indices stay relative to the item's first vertex.
    const std::size_t firstVertex = m_Vertices.size(), firstIndex = m_Indices.size();
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const Vertex& v : mesh.vertices) {
        const ScreenVertex p = Project(toClip, v);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        m_Vertices.push_back(p);
    }
    // A trailing incomplete triangle is dropped: 8 indices count as 6.
    const std::size_t n = mesh.indices.size() - mesh.indices.size() % 3;
    m_Indices.insert(m_Indices.end(), mesh.indices.begin(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(n));
    // Pixels a triangle can touch (see DrawTriangle); non-finite positions keep the whole clip.
    Bounds reach = clip;
    if (std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY)) {
        const auto lo = [](float v) { return static_cast<int>(std::max(std::floor(v), -1e9f)); };
        const auto hi = [](float v) { return static_cast<int>(std::min(std::ceil(v), 1e9f)) + 1; };
        // Flush skips bands outside reach and DropCovered trusts it, so it must not be smaller
        // than what the painters touch. Positions from 10.2 to 20.7 give columns 10 up to, but not
        // including, 22.
        reach = {std::max(clip.x0, lo(minX)), std::max(clip.y0, lo(minY)), std::min(clip.x1, hi(maxX)), std::min(clip.y1, hi(maxY))};
    }
    // Takes back the vertices and indices just appended, as no operation will refer to them.
    if (reach.Empty()) {
        m_Vertices.resize(firstVertex);
        m_Indices.resize(firstIndex);
        return;
    }
    // One opaque plain-coloured rectangle replaces every pixel it covers, as DrawRectQuad paints it.
    const ScreenVertex* q = m_Vertices.data() + firstVertex;
    const std::uint32_t* qi = m_Indices.data() + firstIndex;
    // Needs workers, since without them earlier operations are already painted. The shape tests
    // must match those of DrawRectQuad: a quad it refuses goes to DrawTriangle, which may cover
    // other pixels than the ones computed here.
    if (m_Workers && !item.texture && n == 6 && mesh.vertices.size() == 4 && qi[0] == 0 && qi[1] == 1 && qi[2] == 2 &&
        qi[3] == 2 && qi[4] == 3 && qi[5] == 0 && ToByte(q[0].a) == 255 && Near(q[0].x, q[1].x) && Near(q[2].x, q[3].x) &&
        Near(q[0].y, q[3].y) && Near(q[1].y, q[2].y) && q[0].u == q[1].u && q[2].u == q[3].u && q[0].v == q[3].v &&
        q[1].v == q[2].v) {
        bool plain = true;
        for (int k = 1; k < 4; ++k) plain = plain && q[k].r == q[0].r && q[k].g == q[0].g && q[k].b == q[0].b && q[k].a == q[0].a;
        const auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
        // Uses the rounding of DrawRectQuad, so the box holds exactly the pixels that will be
        // overwritten; a box one pixel too large could drop something still visible.
        const Bounds cover{std::max(clip.x0, first(std::min(q[0].x, q[3].x))), std::max(clip.y0, first(std::min(q[0].y, q[1].y))),
                           std::min(clip.x1, first(std::max(q[0].x, q[3].x))), std::min(clip.y1, first(std::max(q[0].y, q[1].y)))};
        if (plain && !cover.Empty()) DropCovered(cover);
    }
    // The operation holds a raw pointer, so this shared pointer keeps the texture alive until
    // Flush has painted it.
    if (item.texture) m_Textures.push_back(item.texture);
    Keep({clip, reach, false, {}, item.texture.get(), firstVertex, mesh.vertices.size(), firstIndex, n});
}

// Removes queued operations whose whole reach lies inside the box; one that sticks out by a single
// pixel stays. It has to run before the covering operation is queued, which could otherwise match
// its own box. The vertices of removed operations stay in place until Flush, so the offsets of the
// others remain valid.
void SoftwareRasterizer::DropCovered(const Bounds& cover) {
    std::erase_if(m_Ops, [&](const Op& op) {
        return op.reach.x0 >= cover.x0 && op.reach.x1 <= cover.x1 && op.reach.y0 >= cover.y0 && op.reach.y1 <= cover.y1;
    });
}

// Every operation enters the queue here. Without workers it is painted at once, so the queue holds
// no more than one.
void SoftwareRasterizer::Keep(const Op& op) {
    m_Ops.push_back(op);
    if (!m_Workers) Flush();
}

void SoftwareRasterizer::Flush() {
    if (m_Ops.empty()) return;
    // The pixel pointer is fetched once, before the bands start. Bands cover separate rows, so
    // threads write to the target without locking, and within a band the queue order is kept,
    // which blending depends on.
    const Surface out{m_Target->MutablePixels().data(), static_cast<std::size_t>(m_Target->Width())};
    const int h = m_Target->Height();
    // Bands of at least 32 rows, about four per thread so that uneven bands even out.
    const int threads = m_Workers ? m_Workers->Threads() + 1 : 1;
    // With 4 threads and 1080 rows this gives 68 rows a band and 16 bands. With 200 rows the
    // minimum of 32 applies, giving 7 bands, the last of 8 rows.
    const int bandRows = std::max(32, (h + threads * 4 - 1) / (threads * 4));
    const int bands = m_Workers ? (h + bandRows - 1) / bandRows : 1;
    const auto paintBand = [&](int band, int slot) {
        const int y0 = m_Workers ? band * bandRows : 0, y1 = m_Workers ? std::min(h, y0 + bandRows) : h;
        std::vector<Color32>& row = m_Rows[static_cast<std::size_t>(slot)];
        for (const Op& op : m_Ops) {
            if (op.reach.y1 > y0 && op.reach.y0 < y1) Paint(op, y0, y1, out, row);
        }
    };
    // Run has to return after the last band is done: the bands read the queue, which is emptied
    // right below, and the lambda refers to local variables.
    if (m_Workers) m_Workers->Run(bands, paintBand);
    else paintBand(0, 0);
    m_Ops.clear();
    m_Vertices.clear();
    m_Indices.clear();
    // Released after the operations that point to them; this may free a texture nobody else holds.
    m_Textures.clear();
}

void SoftwareRasterizer::Paint(const Op& op, int bandY0, int bandY1, const Surface& out, std::vector<Color32>& row) const {
    // Cuts the operation to this band's rows. The vertices are left as they are, so an operation
    // spanning several bands is sampled from the same geometry in each and shows no seam.
    const Bounds clip{op.clip.x0, std::max(op.clip.y0, bandY0), op.clip.x1, std::min(op.clip.y1, bandY1)};
    if (clip.Empty()) return;
    if (op.fill) {
        for (int y = clip.y0; y < clip.y1; ++y) {
            pixels::FillSolid(out.pixels + static_cast<std::size_t>(y) * out.stride + clip.x0, clip.x1 - clip.x0, op.colour);
        }
        return;
    }
    const ScreenVertex* verts = m_Vertices.data() + op.firstVertex;
    const std::uint32_t* idx = m_Indices.data() + op.firstIndex;
    const std::size_t n = op.indexCount, vcount = op.vertexCount;
    std::size_t i = 0;
    while (i < n) {
        // Quads as Mesh::AddQuad writes them: (b, b+1, b+2, b+2, b+3, b).
        if (i + 6 <= n) {
            // Indices 4, 5, 6, 6, 7, 4 match with b = 4. When DrawRectQuad refuses the shape, the
            // same indices go through the triangle path below, three at a time.
            const std::uint32_t b = idx[i];
            if (b + 3 < vcount && idx[i + 1] == b + 1 && idx[i + 2] == b + 2 && idx[i + 3] == b + 2 &&
                idx[i + 4] == b + 3 && idx[i + 5] == b && DrawRectQuad(&verts[b], op.texture, clip, out, row)) {
                i += 6;
                continue;
            }
        }
        const std::uint32_t a = idx[i], b = idx[i + 1], c = idx[i + 2];
        // A triangle naming a vertex the item does not have is skipped, as it would read another
        // item's vertices or run past the array.
        if (a < vcount && b < vcount && c < vcount) DrawTriangle(verts[a], verts[b], verts[c], op.texture, clip, out);
        i += 3;
    }
}

// An axis-aligned quad of one colour whose u follows x and v follows y: every sprite and glyph that
// is not rotated. Returns false (nothing drawn) when the quad is not of that shape.
bool SoftwareRasterizer::DrawRectQuad(const ScreenVertex* q, const Texture* texture, const Bounds& clip, const Surface& surface,
                                      std::vector<Color32>& rowSamples) {
    const ScreenVertex &bl = q[0], &tl = q[1], &tr = q[2], &br = q[3];
    // Corners come as bottom left, top left, top right, bottom right. A mirrored quad also passes,
    // so xa may be greater than xb and ya less than yb.
    if (!Near(bl.x, tl.x) || !Near(tr.x, br.x) || !Near(bl.y, br.y) || !Near(tl.y, tr.y)) return false;
    if (bl.u != tl.u || tr.u != br.u || bl.v != br.v || tl.v != tr.v) return false;
    for (int k = 1; k < 4; ++k) {
        if (q[k].r != bl.r || q[k].g != bl.g || q[k].b != bl.b || q[k].a != bl.a) return false;
    }
    const float xa = bl.x, xb = br.x, ya = bl.y, yb = tl.y;
    // True means dealt with, not drawn: returning false here would send the quad on to the
    // triangle path.
    if (xa == xb || ya == yb) return true;  // no area
    const auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    // A column belongs to the quad when its centre does, with the right edge excluded: edges at
    // 10.5 and 12.5 cover columns 10 and 11, and a quad starting at 12.5 takes over at 12.
    const int px0 = std::max(clip.x0, first(std::min(xa, xb))), px1 = std::min(clip.x1, first(std::max(xa, xb)));
    const int py0 = std::max(clip.y0, first(std::min(ya, yb))), py1 = std::min(clip.y1, first(std::max(ya, yb)));
    if (px0 >= px1 || py0 >= py1) return true;

    const std::uint32_t cr = ToByte(bl.r), cg = ToByte(bl.g), cb = ToByte(bl.b), ca = ToByte(bl.a);
    if (ca == 0) return true;
    const std::size_t stride = surface.stride;
    Color32* out = surface.pixels;

    const Color32 tint{static_cast<std::uint8_t>(cr), static_cast<std::uint8_t>(cg), static_cast<std::uint8_t>(cb),
                       static_cast<std::uint8_t>(ca)};
    if (!texture) {
        for (int y = py0; y < py1; ++y) pixels::BlendSolid(out + static_cast<std::size_t>(y) * stride + px0, px1 - px0, tint);
        return true;
    }

    const Sampler s(texture);
    // Steps are signed by the same corners, so a mirrored quad gets a negative step without
    // special treatment.
    const float dudx = (br.u - bl.u) / (xb - xa), dvdy = (tl.v - bl.v) / (yb - ya);
    // u at the centre of the first visible pixel. Starting from px0 rather than the quad's edge
    // keeps the texture in place when the clip cuts off the left side.
    const float u0 = bl.u + (static_cast<float>(px0) + 0.5f - xa) * dudx;
    const bool white = cr == 255 && cg == 255 && cb == 255 && ca == 255;
    // The minus sign turns the step in v into a step in texture rows, which run the other way.
    const float texelsPerPixelX = dudx * static_cast<float>(s.width), texelsPerPixelY = -dvdy * static_cast<float>(s.height);
    // One texel a pixel (sprites and glyphs drawn at their own size): the nearest texel, whatever
    // the sub-pixel offset, so they stay sharp and take the cheap path.
    const bool oneToOne = Near(std::fabs(texelsPerPixelX), 1) && Near(std::fabs(texelsPerPixelY), 1);
    const int n = px1 - px0;
    if (!s.bilinear || oneToOne) {
        // Texel columns in 16.16 fixed point.
        const double colStart = static_cast<double>(u0) * s.width;
        const auto fx0 = static_cast<std::int64_t>(std::floor(colStart * 65536.0));
        // In 16.16 a step of one texel is 65536. The exact value is used for one-to-one drawing,
        // because a step off by up to a thousandth could slip a texel over a long row.
        const std::int64_t dfx = oneToOne ? (texelsPerPixelX > 0 ? 65536 : -65536)
                                          : static_cast<std::int64_t>(std::llround(static_cast<double>(texelsPerPixelX) * 65536.0));
        const int firstCol = static_cast<int>(fx0 >> 16);
        const int lastCol = static_cast<int>((fx0 + dfx * (n - 1)) >> 16);
        // BlendSpan reads the texture row directly with no clamping, so both end columns must lie
        // inside the texture and the step must be one to the right.
        const bool contiguous = dfx == 65536 && firstCol >= 0 && lastCol < s.width;
        for (int y = py0; y < py1; ++y) {
            // Computed from y for each row rather than added up, so bands that start at different
            // rows agree.
            const float v = bl.v + (static_cast<float>(y) + 0.5f - ya) * dvdy;
            const int ty = std::clamp(static_cast<int>(std::floor((1 - v) * static_cast<float>(s.height))), 0, s.height - 1);
            const Color32* texRow = s.pixels + static_cast<std::size_t>(ty) * static_cast<std::size_t>(s.width);
            Color32* row = out + static_cast<std::size_t>(y) * stride + px0;
            if (contiguous) {
                pixels::BlendSpan(row, texRow + firstCol, n, tint);
                continue;
            }
            std::int64_t fx = fx0;
            for (int i = 0; i < n; ++i, fx += dfx) {
                const Color32 t = texRow[std::clamp(static_cast<int>(fx >> 16), 0, s.width - 1)];
                // An all-255 tint leaves the texel as it is, so the multiplications are skipped.
                const std::uint32_t a = white ? t.a : Mul255(ca, t.a);
                if (a == 0) continue;
                if (white) {
                    Blend(row[i], t.r, t.g, t.b, a);
                } else {
                    Blend(row[i], Mul255(cr, t.r), Mul255(cg, t.g), Mul255(cb, t.b), a);
                }
            }
        }
        return true;
    }
    // Bilinear in fixed point: 16.16 columns, 8-bit weights.
    const auto fx0 = static_cast<std::int64_t>(std::floor((static_cast<double>(u0) * s.width - 0.5) * 65536.0));
    const auto dfx = static_cast<std::int64_t>(std::llround(static_cast<double>(texelsPerPixelX) * 65536.0));
    const auto stexW = static_cast<std::size_t>(s.width);
    // Returns the upper of the two texture rows for pixel row y and sets wy to the weight of the
    // row below, in 256ths. The result may lie outside the texture; callers clamp it.
    const auto rowAt = [&](int y, std::uint32_t& wy) {
        const float v = bl.v + (static_cast<float>(y) + 0.5f - ya) * dvdy;
        const float fy = (1 - v) * static_cast<float>(s.height) - 0.5f;
        const float fly = std::floor(fy);
        wy = static_cast<std::uint32_t>((fy - fly) * 256.0f);
        return static_cast<int>(fly);
    };
    // Samples stay inside the quad's own texels, so slices of a nine-slice sprite and glyphs of an
    // atlas never bleed into their neighbours.
    const float uLo = std::min(bl.u, br.u), uHi = std::max(bl.u, br.u), vLo = std::min(bl.v, tl.v), vHi = std::max(bl.v, tl.v);
    // The thousandth absorbs rounding: u from 0.25 to 0.5 in a texture 64 wide gives columns 16 to
    // 31, where a product of 15.9999 would otherwise let in column 15.
    const int colMin = std::clamp(static_cast<int>(std::floor(uLo * static_cast<float>(s.width) + 1e-3f)), 0, s.width - 1);
    const int colMax = std::clamp(static_cast<int>(std::ceil(uHi * static_cast<float>(s.width) - 1e-3f)) - 1, colMin, s.width - 1);
    const int rowMin = std::clamp(static_cast<int>(std::floor((1 - vHi) * static_cast<float>(s.height) + 1e-3f)), 0, s.height - 1);
    const int rowMax =
        std::clamp(static_cast<int>(std::ceil((1 - vLo) * static_cast<float>(s.height) - 1e-3f)) - 1, rowMin, s.height - 1);
    const auto texel = [&](int col, int row) {
        return s.pixels[static_cast<std::size_t>(std::clamp(row, rowMin, rowMax)) * stexW +
                        static_cast<std::size_t>(std::clamp(col, colMin, colMax))];
    };
    const auto mix = [](std::uint32_t pa, std::uint32_t pb, std::uint32_t pc, std::uint32_t pd, std::uint32_t wx,
                        std::uint32_t wy) {
        const std::uint32_t upper = pa * (256 - wx) + pb * wx, lower = pc * (256 - wx) + pd * wx;
        return (upper * (256 - wy) + lower * wy + (1u << 15)) >> 16;
    };
    // Stretched slices of drawn shapes are mostly flat: when every texel row of the sampled region
    // is one colour, a pixel row is one colour; when every column is, all pixel rows are alike.
    std::uint32_t wyFirst = 0, wyLast = 0;
    const int rowFirst = rowAt(py0, wyFirst), rowLast = rowAt(py1 - 1, wyLast);
    // First and last row are ordered by min and max because v may run either way; the + 1 takes in
    // the lower row of the last pair.
    const int regionR0 = std::clamp(std::min(rowFirst, rowLast), rowMin, rowMax);
    const int regionR1 = std::clamp(std::max(rowFirst, rowLast) + 1, rowMin, rowMax);
    const int colA = static_cast<int>(fx0 >> 16), colB = static_cast<int>((fx0 + dfx * (n - 1)) >> 16);
    const int regionC0 = std::clamp(std::min(colA, colB), colMin, colMax);
    const int regionC1 = std::clamp(std::max(colA, colB) + 1, colMin, colMax);
    const long regionArea = static_cast<long>(regionR1 - regionR0 + 1) * (regionC1 - regionC0 + 1);
    bool rowsFlat = false, colsFlat = false;
    // The scan reads up to every texel of the region, so it is done when there are at least two
    // pixels for each texel: 4000 pixels allow up to 2000 texels. Otherwise both flags stay false
    // and the general loop runs.
    if (regionArea * 2 <= static_cast<long>(n) * (py1 - py0)) {
        rowsFlat = colsFlat = true;
        for (int r = regionR0; r <= regionR1 && (rowsFlat || colsFlat); ++r) {
            for (int c = regionC0; c <= regionC1; ++c) {
                const Color32 t = texel(c, r);
                // Each texel is compared with the first of its row and the first of its column. A
                // region of one colour passes both tests and takes the rowsFlat path.
                if (rowsFlat && !(t == texel(regionC0, r))) rowsFlat = false;
                if (colsFlat && !(t == texel(c, regionR0))) colsFlat = false;
            }
        }
    }
    const auto modulated = [&](std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
        return Color32{static_cast<std::uint8_t>(Mul255(cr, r)), static_cast<std::uint8_t>(Mul255(cg, g)),
                       static_cast<std::uint8_t>(Mul255(cb, b)), static_cast<std::uint8_t>(Mul255(ca, a))};
    };
    if (rowsFlat) {
        for (int y = py0; y < py1; ++y) {
            std::uint32_t wy = 0;
            const int r = rowAt(y, wy);
            // With flat rows the column does not matter, so the two rows are mixed vertically,
            // with wx = 0, and the whole pixel row is blended in one call.
            const Color32 a = texel(regionC0, r), c = texel(regionC0, r + 1);
            pixels::BlendSolid(out + static_cast<std::size_t>(y) * stride + px0, n,
                      modulated(mix(a.r, a.r, c.r, c.r, 0, wy), mix(a.g, a.g, c.g, c.g, 0, wy),
                                mix(a.b, a.b, c.b, c.b, 0, wy), mix(a.a, a.a, c.a, c.a, 0, wy)));
        }
        return true;
    }
    if (colsFlat) {
        // The buffer belongs to the slot painting this band, so threads do not share it, and its
        // storage is reused from quad to quad.
        rowSamples.resize(static_cast<std::size_t>(n));
        std::int64_t fx = fx0;
        for (int i = 0; i < n; ++i, fx += dfx) {
            const int x0 = static_cast<int>(fx >> 16);
            // The top 8 bits of the fraction are the weight: column 1.5 is 98304, which gives x0 =
            // 1 and wx = 128.
            const auto wx = static_cast<std::uint32_t>((fx >> 8) & 255);
            const Color32 a = texel(x0, regionR0), b = texel(x0 + 1, regionR0);
            rowSamples[static_cast<std::size_t>(i)] = modulated(mix(a.r, b.r, a.r, b.r, wx, 0), mix(a.g, b.g, a.g, b.g, wx, 0),
                                                           mix(a.b, b.b, a.b, b.b, wx, 0), mix(a.a, b.a, a.a, b.a, wx, 0));
        }
        for (int y = py0; y < py1; ++y) {
            // The tint is already multiplied into the samples, so the span is blended with plain
            // white.
            pixels::BlendSpan(out + static_cast<std::size_t>(y) * stride + px0, rowSamples.data(), n, Color32{255, 255, 255, 255});
        }
        return true;
    }
    for (int y = py0; y < py1; ++y) {
        std::uint32_t wy = 0;
        const int fly = rowAt(y, wy);
        // Both rows are clamped and located once for each pixel row, which leaves just the columns
        // to clamp in the inner loop.
        const int r0 = std::clamp(fly, rowMin, rowMax), r1 = std::clamp(fly + 1, rowMin, rowMax);
        const Color32* top = s.pixels + static_cast<std::size_t>(r0) * stexW;
        const Color32* bottom = s.pixels + static_cast<std::size_t>(r1) * stexW;
        Color32* row = out + static_cast<std::size_t>(y) * stride + px0;
        std::int64_t fx = fx0;
        for (int i = 0; i < n; ++i, fx += dfx) {
            const int x0 = static_cast<int>(fx >> 16);
            const auto wx = static_cast<std::uint32_t>((fx >> 8) & 255);
            const int c0 = std::clamp(x0, colMin, colMax), c1 = std::clamp(x0 + 1, colMin, colMax);
            const Color32 a = top[c0], b = top[c1], c = bottom[c0], d = bottom[c1];
            const std::uint32_t alpha = Mul255(ca, mix(a.a, b.a, c.a, d.a, wx, wy));
            // Alpha is mixed first, so fully transparent pixels skip the three colour mixes.
            if (alpha == 0) continue;
            Blend(row[i], Mul255(cr, mix(a.r, b.r, c.r, d.r, wx, wy)), Mul255(cg, mix(a.g, b.g, c.g, d.g, wx, wy)),
                  Mul255(cb, mix(a.b, b.b, c.b, d.b, wx, wy)), alpha);
        }
    }
    return true;
}

void SoftwareRasterizer::DrawTriangle(ScreenVertex a, ScreenVertex b, ScreenVertex c, const Texture* texture,
                                      const Bounds& clip, const Surface& surface) {
    // Fully transparent (an invisible touch area) draws nothing: skipped before any pixel work.
    if (a.a <= 0 && b.a <= 0 && c.a <= 0) return;
    // Twice the signed area. Swapping two corners when it is negative makes the inside positive
    // for all three edges, so triangles of either winding are drawn.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // The gradients divide by the area, so a triangle squeezed to a line must stop here.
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
    // Change of an attribute for each pixel right and down. For corners (0, 0), (10, 0) and (0,
    // 10) the area is 100; with values 0, 1 and 0, dx is 10 / 100 = 0.1 and dy is 0.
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
    const std::size_t stride = surface.stride;
    Color32* out = surface.pixels;

    // An edge a rounding error off horizontal (a quad turned by 90 degrees) crosses a row far outside
    // the box: the crossing is held to the box before it becomes an int.
    const auto crossing = [bx0, bx1](float t) {
        return static_cast<int>(std::clamp(std::ceil(t), static_cast<float>(bx0), static_cast<float>(bx1)));
    };
    for (int y = py0; y < py1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        int x0 = bx0, x1 = bx1;
        bool empty = false;
        // Each edge narrows the span of this row, so pixels outside the triangle are not visited.
        for (const Edge& e : edges) {
            const float rest = e.B * yc + e.C;
            if (e.A > 0) {  // x >= t, ties inside
                // Take an edge crossing at 5.5, the centre of column 5. As a left edge it starts
                // the span at 5; as a right edge it ends the span before 5, so neighbours sharing
                // the edge paint that pixel once.
                x0 = std::max(x0, crossing(-rest / e.A - 0.5f));
            } else if (e.A < 0) {  // x <= t, ties outside
                x1 = std::min(x1, crossing(-rest / e.A - 0.5f));
            } else if (rest < 0 || (rest == 0 && e.B <= 0)) {
                empty = true;
            }
        }
        if (empty || x0 >= x1) continue;
        // Attributes start afresh from corner a in each row and are stepped along x, so rounding
        // errors do not add up from row to row or differ between bands.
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
