#pragma once
// Layout sizes of a rect as its layout elements report them: for each property the value of the
// highest-priority element that has one (non-negative); ties take the largest.

#include "engine/ui/rect_transform.h"

namespace engine::LayoutUtility {

float GetMinSize(const RectTransform& rect, int axis);
// At least the minimum size.
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
inline float GetMinWidth(const RectTransform& r) { return GetMinSize(r, 0); }
inline float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, 0); }
inline float GetMinHeight(const RectTransform& r) { return GetMinSize(r, 1); }
inline float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, 1); }

}  // namespace engine::LayoutUtility
