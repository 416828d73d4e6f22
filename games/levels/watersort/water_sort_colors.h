#pragma once
// The colours of water sort: colour ids 1 to 12 from the level table, the empty slot, and the one
// equality test every comparison of the game uses. Plain values free of the engine's scene.

#include "engine/core/math.h"

namespace games::watersort {

// An empty slot holds opaque black, the colour of id 0 and of every id without a colour.
inline constexpr engine::Color kEmptyColor{0, 0, 0, 1};
inline constexpr int kMaxColorId = 12;

// The colour of a colour id: 1 to 12 from the table, opaque black for anything else.
engine::Color GetWaterColorWithId(int id);

// Equal when the squared differences of r, g, b and a sum to less than 1e-10 (single precision).
bool SameColor(const engine::Color& a, const engine::Color& b);
inline bool IsEmptyColor(const engine::Color& c) { return SameColor(c, kEmptyColor); }

}  // namespace games::watersort
