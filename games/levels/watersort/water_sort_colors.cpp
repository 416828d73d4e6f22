/*
 * Maps colour ids to opaque colours through a fixed table and compares colours by squared
 * distance.
 */
#include "games/levels/watersort/water_sort_colors.h"

#include <array>
#include <string_view>

#include "framework/util/color_helper.h"

namespace games::watersort {
namespace {

constexpr std::array<std::string_view, kMaxColorId + 1> kColors{
    "#000000", "#A52A2A", "#FFF599", "#2AFCD9", "#FF720C", "#8729FF", "#F343A2",
    "#FFB3CE", "#757575", "#84B4F9", "#1260EA", "#72E915", "#008D06"};

}  // namespace

engine::Color GetWaterColorWithId(int id) {
    if (id < 0 || id > kMaxColorId) return kEmptyColor;
    engine::Color c = fw::ColorHelper::GetColor(kColors[static_cast<std::size_t>(id)]);
    // SameColor compares alpha too, so id 0 equals kEmptyColor only when it is opaque.
    c.a = 1;
    return c;
}

bool SameColor(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // One 8-bit step in a single channel gives about 1.5e-5, far above the limit, so neighbouring
    // shades stay different.
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

}  // namespace games::watersort
