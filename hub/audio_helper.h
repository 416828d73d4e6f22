#pragma once
// The hub's sound helper: plays a named clip once through the audio service at the saved game
// volume ("game_volume", encrypted, 1 when unset) and returns the sound id, negative when nothing
// plays. A missing clip is reported by the audio service.

#include <string_view>

#include "framework/runtime/singleton.h"

namespace hub {

class AudioHelper : public fw::TSingleton<AudioHelper> {
public:
    static constexpr std::string_view GAME_VOLUME_KEY = "game_volume";

    int PlaySoundShoot(std::string_view soundName);
    // The same at the saved game volume times `volume`.
    int PlaySoundShoot(std::string_view soundName, float volume);
};

}  // namespace hub
