#pragma once
// The click sound of the framework's buttons: one hook that plays a named sound and returns its
// sound id (negative when nothing plays). It starts as the audio service's PlaySoundShoot; the game
// hub installs its own sound helper at start-up, so clicks play at the player's saved volume.
// Main thread only.

#include <functional>
#include <string_view>

namespace fw::ClickSound {

using Hook = std::function<int(std::string_view soundName)>;

// Replaces the hook; an empty one puts the audio service's PlaySoundShoot back.
void SetHook(Hook hook);
// Plays `soundName` through the hook.
int Play(std::string_view soundName);

}  // namespace fw::ClickSound
