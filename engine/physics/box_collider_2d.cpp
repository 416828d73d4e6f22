/*
 * Describes a rectangle as one convex polygon in the body's frame, built from its four corners
 * whenever the base class asks for pieces.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

namespace engine {

const TypeInfo& BoxCollider2D::StaticType() {
    static const TypeInfo info = TypeInfo::Make<BoxCollider2D>("BoxCollider2D", &Collider2D::StaticType())
                                     .Property("size", &BoxCollider2D::Size, &BoxCollider2D::SetSize);
    return info;
}

void BoxCollider2D::SetSize(Vector2 size) {
    // Signs are dropped before the comparison, so (-2, 1) matches a stored (2, 1) and causes no
    // rebuild.
    size = {std::fabs(size.x), std::fabs(size.y)};
    if (size == m_Size) return;
    m_Size = size;
    ShapeChanged();
}

std::vector<ShapePiece> BoxCollider2D::BuildPieces(const ShapeFrame& frame) const {
    const Vector2 h = m_Size * 0.5f;
    const Vector2 o = Offset();
    ShapePiece p;
    p.points = ConvexHull({frame.ToBody(o + Vector2(-h.x, -h.y)), frame.ToBody(o + Vector2(h.x, -h.y)),
                           frame.ToBody(o + Vector2(h.x, h.y)), frame.ToBody(o + Vector2(-h.x, h.y))});
    // Fewer than three points enclose no area, so the collider then has no fixture.
    if (p.points.size() < 3) return {};
    return {p};
}

}  // namespace engine
