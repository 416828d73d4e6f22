#pragma once
// The hub's sound helper: plays a named clip once at the saved game volume and returns the sound
// id, negative when nothing plays. Until the audio service exists nothing plays and every call
// returns -1.

#include <string_view>

#include "framework/runtime/singleton.h"

namespace hub {

class AudioHelper : public fw::TSingleton<AudioHelper> {
public:
    int PlaySoundShoot(std::string_view soundName);
    // The same at the saved game volume times `volume`.
    int PlaySoundShoot(std::string_view soundName, float volume);
};

}  // namespace hub
