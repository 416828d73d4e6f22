#pragma once
// A simple polygon (local units, either winding, shifted by the offset). A convex polygon of up to
// 8 vertices is one piece; any other is split into triangles.

#include "engine/physics/collider_2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
    TOVEX_COMPONENT_TYPE()

public:
    PolygonCollider2D();

    std::vector<Vector2> Points() const { return m_Points; }
    void SetPoints(std::vector<Vector2> points);

protected:
    std::vector<ShapePiece> BuildPieces(const ShapeFrame& frame) const override;

private:
    std::vector<Vector2> m_Points;
};

}  // namespace engine
