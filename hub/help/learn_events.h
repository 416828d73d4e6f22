#pragma once
// The help page's analytics events of a game: "<prefix>_Learn_Page_Show", "_Learn_Click_Close",
// "_Learn_Click_Again" and "_Learn_Finish". Only the eight games with a demonstration have them.

#include <optional>
#include <string>
#include <string_view>

#include "hub/game_type.h"

namespace hub {

enum class LearnEvent { PageShow, ClickClose, ClickAgain, Finish };

// The game's prefix of the learn events ("Connect" for ColorConnect); none for the other games.
std::optional<std::string_view> LearnEventPrefix(GameType type);
// The full event name; empty for a game without learn events.
std::string LearnEventName(GameType type, LearnEvent event);

}  // namespace hub
