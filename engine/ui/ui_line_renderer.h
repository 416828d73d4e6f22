#pragma once
// UILineRenderer: a graphic that draws a polyline through `points` (local units, or fractions of
// the rect when relativeSize) with `lineThickness` units; joints are filled so the line has no
// gaps at its corners.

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

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::vector<Vector2> m_Points;
    float m_Thickness = 2;
    bool m_Relative = false;
};

}  // namespace engine
