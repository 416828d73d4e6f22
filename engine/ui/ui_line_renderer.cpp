#include "engine/ui/ui_line_renderer.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

const TypeInfo& UILineRenderer::StaticType() {
    static const TypeInfo info = TypeInfo::Make<UILineRenderer>("UILineRenderer", &Graphic::StaticType())
                                     .Field("points", &UILineRenderer::m_Points)
                                     .Field("lineThickness", &UILineRenderer::m_Thickness)
                                     .Field("relativeSize", &UILineRenderer::m_Relative);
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
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vector2 a = pts[i], b = pts[i + 1];
        const Vector2 n = normalOf(a, b) * half;
        if (n == Vector2{}) continue;
        const int base = vh.CurrentVertCount();
        vh.AddVert(a - n, c, {0, 0});
        vh.AddVert(a + n, c, {0, 1});
        vh.AddVert(b + n, c, {1, 1});
        vh.AddVert(b - n, c, {1, 0});
        vh.AddTriangle(base, base + 1, base + 2);
        vh.AddTriangle(base + 2, base + 3, base);
        // Joint with the next segment: fill the wedge on both sides of the corner.
        if (i + 2 < pts.size()) {
            const Vector2 n2 = normalOf(b, pts[i + 2]) * half;
            if (n2 == Vector2{}) continue;
            const int j = vh.CurrentVertCount();
            vh.AddVert(b, c, {0.5f, 0.5f});
            vh.AddVert(b + n, c, {0, 1});
            vh.AddVert(b + n2, c, {0, 1});
            vh.AddVert(b - n, c, {0, 0});
            vh.AddVert(b - n2, c, {0, 0});
            vh.AddTriangle(j, j + 1, j + 2);
            vh.AddTriangle(j, j + 3, j + 4);
        }
    }
}

}  // namespace engine
