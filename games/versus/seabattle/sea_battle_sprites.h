#pragma once
// Sea battle's pictures drawn by code: a ship's three sprites (normal, grey for an invalid
// placement or a sunk ship, white for a ship shown in the battle) at its footprint on the board,
// length × cell by one cell, bow toward the ship's direction (the sprite's right). Registered with
// the engine's sprites by name ("SeaBattleShip<size>_<look>"), made once. Main thread only.

#include <string>

#include "engine/render/sprite.h"

namespace games::seabattle {

// A cell's side in canvas units (the "SeaBattleItem" template's size); a sprite of n pixels is n
// units wide at 100 pixels per unit on the 100-units-per-unit canvas.
inline constexpr int kCellSize = 100;

enum class ShipLook { Normal, Grey, White };

std::string ShipSpriteName(int size, ShipLook look);
engine::SpritePtr ShipSprite(int size, ShipLook look);

}  // namespace games::seabattle
