#pragma once
// SoftwareRasterizer: draws DrawItems into a Texture's RGBA pixels on the CPU. Textured,
// vertex-coloured triangles with straight-alpha blending (source over), point or bilinear sampling
// by the texture's filter, and clip rectangles. A pixel is covered when its centre lies inside a
// triangle (top-left rule, so triangles sharing an edge never blend a pixel twice). Axis-aligned
// quads of one colour (sprites, glyphs) take a faster path with the same coverage. Deterministic:
// the same items give the same bytes on every run.
//
// Made with worker threads, the rasteriser keeps its clears and draws (projected at once) until
// Flush, which paints them in horizontal bands of the target, each band on one thread and in
// submission order; every pixel is computed from its own row and column only, so the bytes are the
// same as drawing each item at once. A kept draw of one opaque, plain-coloured rectangle (a
// background, a panel) drops the kept clears and draws that lie wholly under it, whose pixels it
// replaces anyway. Without workers each call paints at once. Main thread only.

#include <memory>
#include <vector>

#include "engine/render/backend.h"
#include "engine/render/texture.h"

namespace engine {

class BandWorkers;

class SoftwareRasterizer {
public:
    // Draws into `target`, which must outlive the rasteriser; `threads` workers besides the caller
    // (0: everything at once, on the caller).
    explicit SoftwareRasterizer(Texture& target, int threads = 0);
    ~SoftwareRasterizer();
    SoftwareRasterizer(const SoftwareRasterizer&) = delete;
    SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

    // Workers for a frame-sized target on this machine: up to three, one core left free.
    static int DefaultThreads();

    Texture& Target() const { return *m_Target; }
    void Clear(Color32 colour);
    // Fills a rectangle given in target pixels, origin bottom-left (no blending).
    void ClearRect(Rect pixels, Color32 colour);
    // The camera view for the following draws; the viewport is in target pixels, origin bottom-left.
    void SetView(const ViewSetup& view);
    void Draw(const DrawItem& item);
    // Paints what was kept (nothing to do without workers). The target's pixels are complete after.
    void Flush();

    // Screen-space vertex: x right, y down, in target pixels; colour channels 0..255.
    struct ScreenVertex {
        float x, y, u, v, r, g, b, a;
    };

private:
    struct Bounds {
        int x0, y0, x1, y1;  // pixel rows and columns, top-down, end exclusive
        bool Empty() const { return x0 >= x1 || y0 >= y1; }
    };
    // One kept clear or draw: a fill of `clip`, or the item's triangles (its projected vertices
    // and indices in the frame's arrays) inside `clip`. `reach` holds every pixel it can touch.
    struct Op {
        Bounds clip;
        Bounds reach;
        bool fill;
        Color32 colour;
        const Texture* texture;
        std::size_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    struct Surface {
        Color32* pixels;
        std::size_t stride;
    };

    Bounds ToPixelBounds(Rect pixelsBottomLeft) const;
    ScreenVertex Project(const Matrix4x4& toClip, const Vertex& v) const;
    void Keep(const Op& op);
    // Drops the kept ops that lie wholly inside `cover` (pixels an opaque draw replaces).
    void DropCovered(const Bounds& cover);
    void Paint(const Op& op, int bandY0, int bandY1, const Surface& out, std::vector<Color32>& row) const;
    static bool DrawRectQuad(const ScreenVertex* q, const Texture* texture, const Bounds& clip, const Surface& out,
                             std::vector<Color32>& row);
    static void DrawTriangle(ScreenVertex a, ScreenVertex b, ScreenVertex c, const Texture* texture, const Bounds& clip,
                             const Surface& out);

    Texture* m_Target;
    ViewSetup m_View;
    Bounds m_ViewBounds{0, 0, 0, 0};
    std::vector<Op> m_Ops;                    // kept until Flush
    std::vector<ScreenVertex> m_Vertices;     // projected vertices of the kept draws
    std::vector<std::uint32_t> m_Indices;     // their indices, relative to each draw's first vertex
    std::vector<TexturePtr> m_Textures;       // the kept draws' textures, alive until painted
    std::vector<std::vector<Color32>> m_Rows;  // one row of samples per thread, reused
    std::unique_ptr<BandWorkers> m_Workers;
};

}  // namespace engine
