/*
 * Derives a clip rect from the mask's world corners on each call and tests screen points against
 * the mask's rect. Nothing is cached; enabling or disabling the mask requests a redraw if a
 * runtime exists.
 */
#include "engine/ui/rect_mask_2d.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

const TypeInfo& RectMask2D::StaticType() {
    static const TypeInfo info = TypeInfo::Make<RectMask2D>("RectMask2D", &Behaviour::StaticType());
    return info;
}

Rect RectMask2D::WorldClipRect() const {
    const auto corners = GetRectTransform().WorldCorners();
    // Seeded from a real corner, so the bounds do not take in the origin by mistake. For a rotated
    // mask they exceed the rect itself: a square of side 100 turned by 45 degrees gives about 141
    // each way.
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectMask2D::ContainsScreenPoint(Vector2 screen, const Camera* camera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screen, camera);
}

void RectMask2D::OnEnable() {
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
}

void RectMask2D::OnDisable() {
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
}

}  // namespace engine
