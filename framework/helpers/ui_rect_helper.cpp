/*
 * Shifts a rectangle's position by half its size-delta width; pivot and scale do not enter, so
 * width 200 at x = 50 gives -50 and 150.
 */
#include "framework/helpers/ui_rect_helper.h"

#include "engine/ui/rect_transform.h"

namespace fw::UIRectHelper {

engine::Vector2 GetLeftEdge(const engine::RectTransform& rectTransform) {
    const engine::Vector3 p = rectTransform.Position();
    return {p.x - rectTransform.SizeDelta().x / 2, p.y};
}

engine::Vector2 GetRightEdge(const engine::RectTransform& rectTransform) {
    const engine::Vector3 p = rectTransform.Position();
    return {p.x + rectTransform.SizeDelta().x / 2, p.y};
}

}  // namespace fw::UIRectHelper
