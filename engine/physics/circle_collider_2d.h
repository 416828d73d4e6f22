#pragma once
// A circle of `radius` local units around the offset; the larger of the object's x and y scale
// applies to the radius.

#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    TOVEX_COMPONENT_TYPE()

public:
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);

protected:
    std::vector<ShapePiece> BuildPieces(const ShapeFrame& frame) const override;

private:
    float m_Radius = 0.5f;
};

}  // namespace engine
