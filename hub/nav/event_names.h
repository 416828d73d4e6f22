#pragma once
// The analytics names the hub pages build from a game's type.

#include <string>
#include <string_view>

#include "hub/game_type.h"

namespace hub {

// The game's event-name prefix (the analytics facade's table: "Connect", "TICTACTOE", ...); empty
// for None, BubbleShooter, Mancala, HammerHit, FruitDuel and values outside the list.
std::string_view AnalyticsPrefix(GameType type);
// "Home_Click_" + prefix; empty when the type has no prefix.
std::string HomeClickEvent(GameType type);

}  // namespace hub
