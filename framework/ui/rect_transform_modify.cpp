/*
 * Sets an object's local position and size from two opposite corners of a four-point outline, plus
 * optional offsets.
 */
#include "framework/ui/rect_transform_modify.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace fw {

const engine::TypeInfo& RectTransformModify::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<RectTransformModify>("RectTransformModify", &engine::Behaviour::StaticType());
    return info;
}

engine::RectTransform& RectTransformModify::Rect() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&Owner().GetTransform())) return *rect;
    return Owner().AddComponent<engine::RectTransform>();
}

void RectTransformModify::SetLocatingPoints(std::span<const engine::Vector3> points) {
    SetLocatingPoints(points, {}, {});
}

void RectTransformModify::SetLocatingPoints(std::span<const engine::Vector3> points, engine::Vector2 sizeOffset,
                                            engine::Vector2 positionOffset) {
    // Checked before Rect(), so short input does not add a rect transform either.
    if (points.size() < 4) return;
    // Only the diagonal counts: (10, 20) and (110, 60) give centre (60, 40) and size 100 by 40.
    // The absolute differences keep the size right if the corners are swapped.
    const engine::Vector3 a = points[0], b = points[2];
    engine::RectTransform& rect = Rect();
    rect.SetLocalPosition({positionOffset.x + (a.x + b.x) / 2, positionOffset.y + (a.y + b.y) / 2, 0});
    rect.SetSizeDelta({sizeOffset.x + std::fabs(b.x - a.x), sizeOffset.y + std::fabs(b.y - a.y)});
}

}  // namespace fw
