#pragma once
// SoftwareRasterizer: draws DrawItems into a Texture's RGBA pixels on the CPU. Textured,
// vertex-coloured triangles with straight-alpha blending (source over), point or bilinear sampling
// by the texture's filter, and clip rectangles. A pixel is covered when its centre lies inside a
// triangle (top-left rule, so triangles sharing an edge never blend a pixel twice). Axis-aligned
// quads of one colour (sprites, glyphs) take a faster path with the same coverage. Deterministic:
// the same items give the same bytes on every run. Main thread only.

#include <vector>

#include "engine/render/backend.h"
#include "engine/render/texture.h"

namespace engine {

class SoftwareRasterizer {
public:
    // Draws into `target`, which must outlive the rasteriser.
    explicit SoftwareRasterizer(Texture& target);

    Texture& Target() const { return *m_Target; }
    void Clear(Color32 colour);
    // Fills a rectangle given in target pixels, origin bottom-left (no blending).
    void ClearRect(Rect pixels, Color32 colour);
    // The camera view for the following draws; the viewport is in target pixels, origin bottom-left.
    void SetView(const ViewSetup& view);
    void Draw(const DrawItem& item);

    // Screen-space vertex: x right, y down, in target pixels; colour channels 0..255.
    struct ScreenVertex {
        float x, y, u, v, r, g, b, a;
    };

private:
    struct Bounds {
        int x0, y0, x1, y1;  // pixel rows and columns, top-down, end exclusive
        bool Empty() const { return x0 >= x1 || y0 >= y1; }
    };

    Bounds ToPixelBounds(Rect pixelsBottomLeft) const;
    ScreenVertex Project(const Matrix4x4& toClip, const Vertex& v) const;
    bool DrawRectQuad(const ScreenVertex* q, const Texture* texture, const Bounds& clip);
    void DrawTriangle(ScreenVertex a, ScreenVertex b, ScreenVertex c, const Texture* texture, const Bounds& clip);

    Texture* m_Target;
    ViewSetup m_View;
    Bounds m_ViewBounds{0, 0, 0, 0};
    std::vector<ScreenVertex> m_Scratch;  // the current item's projected vertices, reused
    std::vector<Color32> m_Row;           // one row of samples, reused
};

}  // namespace engine
