#pragma once
// Small view steps the game panels share: the event bus, showing a bound child, the difficulty
// label in its colour and the hint button's badges.

#include "engine/core/math.h"
#include "framework/runtime/enum_event_system.h"
#include "hub/game_difficulty.h"

namespace engine {
class Component;
}
namespace fw {
class MyTMP;
}

namespace hub {

// The game event bus.
fw::EnumEventSystem& Bus();

// Shows or hides the object of a bound child; nothing for a missing one.
void Show(engine::Component* c, bool on);

// The colours of the difficulty label, one per difficulty.
struct DifficultyColors {
    engine::Color easy;
    engine::Color medium;
    engine::Color hard;
};

// "Easy", "Medium" or "Hard" in the current language, in its colour; any other difficulty
// leaves the label as it is.
void ShowDifficulty(fw::MyTMP* label, GameDifficulty difficulty, const DifficultyColors& colors);

// The hint button with `count` hints left: the count's badge and number while there are some,
// else the advertisement badge.
void ShowHintCount(int count, engine::Component* ads, engine::Component* countBadge, fw::MyTMP* countLabel);

}  // namespace hub
