#pragma once
// A rectangle of `size` local units centred on the offset.

#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    TOVEX_COMPONENT_TYPE()

public:
    Vector2 Size() const { return m_Size; }
    void SetSize(Vector2 size);

protected:
    std::vector<ShapePiece> BuildPieces(const ShapeFrame& frame) const override;

private:
    Vector2 m_Size{1, 1};
};

}  // namespace engine
