#pragma once
// The water-sort liquid: a shader routine drawing four stacked slot colours inside the rectangle
// of the image that carries its material, up to a fill level, with the surface kept level while
// the tube tilts and a small wave on it. Parameters (all on the material):
//   "_C1" to "_C4"   the slot colours, bottom to top
//   "_Step_01" to "_Step_03"   the boundaries between the slots, as fractions of the height
//   "_FillAmount"   the surface, as a fraction of the height
//   "_Rotation"     the tube's tilt in degrees: the surface and the boundaries turn against it
//   "_SARM"         scales the heights while the tube is tilted (1 at rest)
//   "_WaveFreq", "_WaveRange", "_WaveOffset"   the wave's frequency, height and phase
// Main thread only (it runs inside the renderer).

#include "engine/render/shader.h"

namespace games::watersort {

inline constexpr const char* kLiquidShader = "WaterSort/Liquid";

void LiquidShader(const engine::DrawItem& item, engine::ShaderContext& context);
// Registers the routine with the current runtime's renderer under kLiquidShader.
void RegisterLiquidShader();

}  // namespace games::watersort
