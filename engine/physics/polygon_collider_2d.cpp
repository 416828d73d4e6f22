/*
 * Keeps a polygon's local points and turns them into collider pieces: BuildPieces maps each point
 * into the body's space and PolygonPieces makes the pieces from the result.
 */
#include "engine/physics/polygon_collider_2d.h"

namespace engine {

const TypeInfo& PolygonCollider2D::StaticType() {
    static const TypeInfo info = TypeInfo::Make<PolygonCollider2D>("PolygonCollider2D", &Collider2D::StaticType())
                                     .Property("points", &PolygonCollider2D::Points, &PolygonCollider2D::SetPoints);
    return info;
}

// A unit pentagon, as a fresh polygon collider shows something.
PolygonCollider2D::PolygonCollider2D()
    : m_Points{{0.0f, 0.5f}, {-0.4755f, 0.1545f}, {-0.2939f, -0.4045f}, {0.2939f, -0.4045f}, {0.4755f, 0.1545f}} {}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    // Equal points end here, so ShapeChanged runs only for a real change.
    if (points == m_Points) return;
    m_Points = std::move(points);
    ShapeChanged();
}

std::vector<ShapePiece> PolygonCollider2D::BuildPieces(const ShapeFrame& frame) const {
    std::vector<Vector2> mapped;
    mapped.reserve(m_Points.size());
    // The offset is added before the mapping, so it counts in the points' own units.
    for (Vector2 p : m_Points) mapped.push_back(frame.ToBody(p + Offset()));
    return PolygonPieces(mapped);
}

}  // namespace engine
