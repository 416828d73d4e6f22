#pragma once
// Contrast of colours as the WCAG 2 formula reads it: relative luminance of the sRGB channels,
// ratio (lighter + 0.05) / (darker + 0.05), from 1 to 21. Body text wants 4.5:1, large text 3:1.

#include "engine/core/math.h"

namespace engine {

inline constexpr float kBodyTextContrast = 4.5f;
inline constexpr float kLargeTextContrast = 3.0f;

// Relative luminance of a colour's red, green and blue (alpha ignored), 0 to 1.
float RelativeLuminance(Color c);
// Contrast ratio of two colours, alpha ignored.
float ContrastRatio(Color a, Color b);
// White or a near-black (#1E1E1E), whichever stands out more on `background`.
Color ReadableTextColour(Color background);

}  // namespace engine
