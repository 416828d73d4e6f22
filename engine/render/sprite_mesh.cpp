/*
 * Cuts a rectangle into one cell or a three by three grid and appends a quad for each cell that
 * has an area. Positions and texture coordinates are held as parallel cut lists per axis, so
 * borders and flips only edit those lists before a single loop emits the quads.
 */
#include "engine/render/sprite_mesh.h"

#include <algorithm>

namespace engine {

void AppendSpriteQuads(Mesh& mesh, const Sprite* sprite, Rect rect, const SpriteQuadOptions& o) {
    const Rect uv = sprite ? sprite->UvRect() : Rect{0, 0, 1, 1};
    // Cut positions along each axis (local units) and the matching texture coordinates.
    float xs[4] = {rect.xMin(), rect.xMin(), rect.xMax(), rect.xMax()};
    float ys[4] = {rect.yMin(), rect.yMin(), rect.yMax(), rect.yMax()};
    float us[4] = {uv.xMin(), uv.xMin(), uv.xMax(), uv.xMax()};
    float vs[4] = {uv.yMin(), uv.yMin(), uv.yMax(), uv.yMax()};
    int cols = 1, rows = 1;
    if (o.sliced && sprite && sprite->HasBorder()) {
        const Vector4 b = sprite->Border();  // left, bottom, right, top in pixels
        const float texW = static_cast<float>(sprite->GetTexture()->Width());
        const float texH = static_cast<float>(sprite->GetTexture()->Height());
        float l = b.x * o.borderScale, r = b.z * o.borderScale, bo = b.y * o.borderScale, t = b.w * o.borderScale;
        // Borders of 12 and 8 in a width of 10 get k = 0.5 and become 6 and 4, leaving no centre.
        if (l + r > rect.width && l + r > 0) {
            const float k = rect.width / (l + r);
            l *= k, r *= k;
        }
        if (bo + t > rect.height && bo + t > 0) {
            const float k = rect.height / (bo + t);
            bo *= k, t *= k;
        }
        // Flipped, the right border's pixels land on the left.
        if (o.flipX) std::swap(l, r);
        if (o.flipY) std::swap(bo, t);
        xs[1] = rect.xMin() + l, xs[2] = rect.xMax() - r;
        ys[1] = rect.yMin() + bo, ys[2] = rect.yMax() - t;
        // Texture cuts use the unscaled border pixels, so a shrunken border is squeezed rather
        // than cropped.
        us[1] = uv.xMin() + b.x / texW, us[2] = uv.xMax() - b.z / texW;
        vs[1] = uv.yMin() + b.y / texH, vs[2] = uv.yMax() - b.w / texH;
        cols = rows = 3;
    } else {
        // A single cell reads only slots 0 and 1, so the far edge moves into slot 1.
        xs[1] = xs[3], ys[1] = ys[3], us[1] = us[3], vs[1] = vs[3];
    }
    // Flipping mirrors the texture coordinates across the rectangle.
    if (o.flipX) {
        // Cuts 0, 0.2, 0.7, 1 become 1, 0.7, 0.2, 0, so the first column shows the right border,
        // matching the widths swapped above. An unsliced quad swaps just its two used slots.
        std::reverse(us, us + (cols == 3 ? 4 : 2));
    }
    if (o.flipY) {
        std::reverse(vs, vs + (rows == 3 ? 4 : 2));
    }
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const float x0 = xs[col], x1 = xs[col + 1], y0 = ys[row], y1 = ys[row + 1];
            // Drops slices without area, such as those of a zero border or a collapsed centre.
            if (x1 <= x0 || y1 <= y0) continue;
            const float u0 = us[col], u1 = us[col + 1], v0 = vs[row], v1 = vs[row + 1];
            mesh.AddQuad({{x0, y0, o.z}, o.color, {u0, v0}}, {{x0, y1, o.z}, o.color, {u0, v1}},
                         {{x1, y1, o.z}, o.color, {u1, v1}}, {{x1, y0, o.z}, o.color, {u1, v0}});
        }
    }
}

}  // namespace engine
