#pragma once
// The scene's layer numbers. The UI shows panels on LAYER_UI and parks hidden ones on
// LAYER_HIDE_UI.

namespace fw::LayerDefine {

inline constexpr int LAYER_UI = 5;
inline constexpr int LAYER_FLOOR = 8;
inline constexpr int LAYER_AVATAR_SHOW = 9;
inline constexpr int LAYER_HIDE_UI = 10;
inline constexpr int LAYER_NPC = 11;
inline constexpr int LAYER_PLAYER = 12;
inline constexpr int LAYER_AR = 20;

}  // namespace fw::LayerDefine
