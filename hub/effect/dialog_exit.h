#pragma once
// The two ways out of a result dialog. Both hide the dialog's object; the caller logs its own
// analytics event afterwards. Main thread only.

#include "hub/game_event.h"
#include "hub/game_type.h"

namespace engine {
class SceneObject;
}

namespace hub {

// Reopens the home page for `type` through the effect links, sends ToHome on the bus and hides
// `dialog`.
void LeaveToHome(engine::SceneObject& dialog, GameType type);
// Sends `event` (PlayNext or PlayAgain) on the bus and hides `dialog`.
void LeaveWith(engine::SceneObject& dialog, GameEvent event);

}  // namespace hub
