#pragma once
// RectTransformModify: fits the object's rect to four corner points (bottom-left, top-left,
// top-right, bottom-right, as a rect reports its corners), in the parent's local units.
#include <span>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"

namespace engine {
class RectTransform;
}

namespace fw {

class RectTransformModify : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    RectTransformModify() : engine::Behaviour(engine::kHookNone) {}

    // Ignored for fewer than four points.
    void SetLocatingPoints(std::span<const engine::Vector3> points);
    void SetLocatingPoints(std::span<const engine::Vector3> points, engine::Vector2 sizeOffset,
                           engine::Vector2 positionOffset);

private:
    // The object's rect transform (an object with a plain transform gets one).
    engine::RectTransform& Rect();
};

}  // namespace fw
