#pragma once
// Units of the 2D physics. One world unit is one Box2D metre, so positions, sizes, velocities and
// forces pass between the scene and Box2D unchanged. The UI's 1080x1920 reference space uses canvas
// units; this one ratio converts between the two (the main camera's orthographic half-height is
// 9.6 world units, half of 1920 canvas units).

namespace engine {

inline constexpr float kCanvasUnitsPerWorldUnit = 100.0f;

constexpr float CanvasToWorld(float canvasUnits) { return canvasUnits / kCanvasUnitsPerWorldUnit; }
constexpr float WorldToCanvas(float worldUnits) { return worldUnits * kCanvasUnitsPerWorldUnit; }

}  // namespace engine
