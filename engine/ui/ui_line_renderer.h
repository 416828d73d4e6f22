#pragma once
// UILineRenderer: a graphic that draws a polyline through `points` (local units, or fractions of
// the rect when relativeSize) with `lineThickness` units; joints are filled so the line has no
// gaps at its corners. With `roundCaps` both ends are half discs of the line's width, so a very
// short line shows as a dot.

#include <vector>

#include "engine/core/field_table.h"
#include "engine/ui/graphic.h"

namespace engine {

class UILineRenderer : public Graphic {
    TOVEX_COMPONENT_TYPE()

public:
    const std::vector<Vector2>& Points() const { return m_Points; }
    void SetPoints(std::vector<Vector2> points);
    float LineThickness() const { return m_Thickness; }
    void SetLineThickness(float t);
    bool RelativeSize() const { return m_Relative; }
    void SetRelativeSize(bool relative);
    bool RoundCaps() const { return m_RoundCaps; }
    void SetRoundCaps(bool round);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::vector<Vector2> m_Points;
    float m_Thickness = 2;
    bool m_Relative = false;
    bool m_RoundCaps = false;
};

}  // namespace engine
