/*
 * Describes a circle as a single round piece in the body's frame, built whenever the base class
 * asks for pieces.
 */
#include "engine/physics/circle_collider_2d.h"

#include <cmath>

namespace engine {

const TypeInfo& CircleCollider2D::StaticType() {
    static const TypeInfo info = TypeInfo::Make<CircleCollider2D>("CircleCollider2D", &Collider2D::StaticType())
                                     .Property("radius", &CircleCollider2D::Radius, &CircleCollider2D::SetRadius);
    return info;
}

void CircleCollider2D::SetRadius(float radius) {
    radius = std::fabs(radius);
    if (radius == m_Radius) return;
    m_Radius = radius;
    ShapeChanged();
}

std::vector<ShapePiece> CircleCollider2D::BuildPieces(const ShapeFrame& frame) const {
    ShapePiece p;
    p.circle = true;
    p.center = frame.ToBody(Offset());
    // The absolute values keep a mirrored object's radius positive: radius 0.5 at scale (2, -3)
    // gives 1.5.
    p.radius = m_Radius * std::max(std::fabs(frame.lossyScale.x), std::fabs(frame.lossyScale.y));
    return {p};
}

}  // namespace engine
