#include "engine/ui/ui_line_renderer.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

const TypeInfo& UILineRenderer::StaticType() {
    static const TypeInfo info = TypeInfo::Make<UILineRenderer>("UILineRenderer", &Graphic::StaticType())
                                     .Field("points", &UILineRenderer::m_Points)
                                     .Field("lineThickness", &UILineRenderer::m_Thickness)
                                     .Field("relativeSize", &UILineRenderer::m_Relative)
                                     .Field("roundCaps", &UILineRenderer::m_RoundCaps);
    return info;
}

void UILineRenderer::SetPoints(std::vector<Vector2> points) {
    m_Points = std::move(points);
    SetVerticesDirty();
}

void UILineRenderer::SetLineThickness(float t) {
    if (t == m_Thickness) return;
    m_Thickness = t;
    SetVerticesDirty();
}

void UILineRenderer::SetRelativeSize(bool relative) {
    if (relative == m_Relative) return;
    m_Relative = relative;
    SetVerticesDirty();
}

void UILineRenderer::SetRoundCaps(bool round) {
    if (round == m_RoundCaps) return;
    m_RoundCaps = round;
    SetVerticesDirty();
}

namespace {

// A half disc of radius `half` on `centre`, bulging along `out` (a unit vector) from the diameter
// along `n` (the unit normal of `out`).
void AddCap(VertexHelper& vh, Vector2 centre, Vector2 out, Vector2 n, float half, Color32 c) {
    constexpr int kSteps = 12;
    constexpr float kPi = 3.14159265358979f;
    const int base = vh.CurrentVertCount();
    vh.AddVert(centre, c, {0.5f, 0.5f});
    for (int i = 0; i <= kSteps; ++i) {
        const float a = kPi * static_cast<float>(i) / kSteps;
        vh.AddVert(centre + (n * std::cos(a) + out * std::sin(a)) * half, c, {0.5f, 0.5f});
        if (i > 0) vh.AddTriangle(base, base + i, base + i + 1);
    }
}

}  // namespace

void UILineRenderer::OnPopulateMesh(VertexHelper& vh) {
    if (m_Points.size() < 2 || m_Thickness <= 0) return;
    const Rect r = GetRectTransform().GetRect();
    std::vector<Vector2> pts;
    pts.reserve(m_Points.size());
    for (Vector2 p : m_Points) pts.push_back(m_Relative ? Vector2{r.x + p.x * r.width, r.y + p.y * r.height} : p);
    const Color32 c = Color32::From(m_Color);
    const float half = m_Thickness / 2;
    auto normalOf = [&](Vector2 a, Vector2 b) {
        const Vector2 d = b - a;
        const float len = d.Magnitude();
        return len > 0 ? Vector2{-d.y / len, d.x / len} : Vector2{0, 0};
    };
    // The index of the first point after `i` that differs from it (pts.size() when none does).
    auto nextDistinct = [&](std::size_t i) {
        std::size_t k = i + 1;
        while (k < pts.size() && pts[k] == pts[i]) ++k;
        return k;
    };
    // A run of points along one straight line is one quad: a rasteriser may leave hairline seams
    // between quads that meet edge to edge, and a straight joint has no wedge to cover them.
    auto straightOn = [](Vector2 d, Vector2 e) {
        const float cross = d.x * e.y - d.y * e.x;
        return d.x * e.x + d.y * e.y > 0 && std::fabs(cross) <= 1e-5f * d.Magnitude() * e.Magnitude();
    };
    for (std::size_t i = 0; i + 1 < pts.size();) {
        const Vector2 a = pts[i];
        std::size_t k = nextDistinct(i);
        if (k >= pts.size()) break;
        const Vector2 d = pts[k] - a;
        for (std::size_t m = nextDistinct(k); m < pts.size() && straightOn(d, pts[m] - pts[k]); m = nextDistinct(k)) k = m;
        const Vector2 b = pts[k];
        const Vector2 n = normalOf(a, b) * half;
        const int base = vh.CurrentVertCount();
        vh.AddVert(a - n, c, {0, 0});
        vh.AddVert(a + n, c, {0, 1});
        vh.AddVert(b + n, c, {1, 1});
        vh.AddVert(b - n, c, {1, 0});
        vh.AddTriangle(base, base + 1, base + 2);
        vh.AddTriangle(base + 2, base + 3, base);
        // Joint with the next segment: fill the wedge on both sides of the corner.
        const std::size_t next = nextDistinct(k);
        if (next < pts.size()) {
            const Vector2 n2 = normalOf(b, pts[next]) * half;
            const int j = vh.CurrentVertCount();
            vh.AddVert(b, c, {0.5f, 0.5f});
            vh.AddVert(b + n, c, {0, 1});
            vh.AddVert(b + n2, c, {0, 1});
            vh.AddVert(b - n, c, {0, 0});
            vh.AddVert(b - n2, c, {0, 0});
            vh.AddTriangle(j, j + 1, j + 2);
            vh.AddTriangle(j, j + 3, j + 4);
        }
        i = k;
    }
    if (!m_RoundCaps) return;
    // The caps follow the first and the last segment of non-zero length.
    auto unit = [](Vector2 d) { return d * (1 / d.Magnitude()); };
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        if (pts[i + 1] == pts[i]) continue;
        const Vector2 d = unit(pts[i + 1] - pts[i]);
        AddCap(vh, pts[i], d * -1, {-d.y, d.x}, half, c);
        break;
    }
    for (std::size_t i = pts.size() - 1; i > 0; --i) {
        if (pts[i - 1] == pts[i]) continue;
        const Vector2 d = unit(pts[i] - pts[i - 1]);
        AddCap(vh, pts[i], d, {-d.y, d.x}, half, c);
        break;
    }
}

}  // namespace engine
