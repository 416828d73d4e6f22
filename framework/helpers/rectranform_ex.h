#pragma once
// RectranformEX: anchor presets for UI rectangles.

#include "engine/core/math.h"

namespace engine {
class RectTransform;
}

namespace fw::RectranformEX {

enum class AnchorType { TopRight = 0, TopLeft = 1, Stretch = 2, StretchTop = 3 };

inline constexpr engine::Vector2 pivotTopRight{1, 1};
inline constexpr engine::Vector2 pivotTop{0.5f, 1};
inline constexpr engine::Vector2 pivotCenter{0.5f, 0.5f};
inline constexpr engine::Vector2 AnchorPos{0, 0};

// Applies the preset, keeping the rectangle's size for the corner presets; a null rectangle does
// nothing, an unknown preset logs an error and changes nothing.
void SetAnchor(engine::RectTransform* rect, AnchorType anchor);

}  // namespace fw::RectranformEX
