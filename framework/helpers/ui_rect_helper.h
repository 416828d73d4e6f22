#pragma once
// UIRectHelper: the middle points of a UI rectangle's left and right edges, in world units.

#include "engine/core/math.h"

namespace engine {
class RectTransform;
}

namespace fw::UIRectHelper {

// (world x -/+ half the size-delta width, world y).
engine::Vector2 GetLeftEdge(const engine::RectTransform& rectTransform);
engine::Vector2 GetRightEdge(const engine::RectTransform& rectTransform);

}  // namespace fw::UIRectHelper
