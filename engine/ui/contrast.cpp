/*
 * Linearises colour channels, weights them into a luminance and compares luminances to choose a
 * text colour.
 */
#include "engine/ui/contrast.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

}  // namespace

float RelativeLuminance(Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }

float ContrastRatio(Color a, Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // White against black gives 1.05 / 0.05 = 21; max and min make the argument order irrelevant.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color ReadableTextColour(Color background) {
    constexpr Color kDark{0x1E / 255.0f, 0x1E / 255.0f, 0x1E / 255.0f, 1};
    // A tie goes to white.
    return ContrastRatio(Color::White(), background) >= ContrastRatio(kDark, background) ? Color::White() : kDark;
}

}  // namespace engine
