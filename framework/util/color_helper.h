#pragma once
// Colours from html notation: "#" followed by 3, 4, 6 or 8 hexadecimal digits (RGB, RGBA,
// RRGGBB, RRGGBBAA; a missing alpha is opaque), or one of the colour names red, cyan, blue,
// darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey, black, orange, brown,
// maroon, green, olive, navy, teal, aqua and magenta (any ASCII case).

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace fw {

class ColorHelper {
public:
    ColorHelper() = delete;

    // The colour of the text, or nothing when it does not parse.
    static std::optional<engine::Color> TryParseHtmlString(std::string_view text);
    // The colour of the text; transparent black (0, 0, 0, 0) when it does not parse. Logs nothing.
    static engine::Color GetColor(std::string_view hexColorStr);
};

}  // namespace fw
