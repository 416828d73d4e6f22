#pragma once
// Conversions between screen pixels (origin bottom-left) and rect transforms. `camera` is the
// camera that shows the rect; nullptr means a screen-space overlay canvas, whose world units are
// screen pixels.

#include "engine/core/math.h"

namespace engine {

class Camera;
class RectTransform;

namespace RectTransformUtility {

// The point where the ray through `screen` meets the rect's plane, in world space; false when the
// ray runs parallel to the plane.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                        Vector3& world);
// The same point in the rect's local space (relative to its pivot).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                        Vector2& local);
// Whether the screen point falls inside the rect (lower edges included, upper edges excluded).
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
// World point to screen pixels through the camera (overlay: the point itself).
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);

}  // namespace RectTransformUtility
}  // namespace engine
