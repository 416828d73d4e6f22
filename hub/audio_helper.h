#pragma once
// The hub's sound helper: plays a named clip once through the audio service at the saved game
// volume (SaveData::GameVolume) and returns the sound id, negative when nothing plays. A missing
// clip is reported by the audio service; whether sound effects are on is the service's concern.

#include <string_view>

#include "framework/runtime/singleton.h"

namespace hub {

class AudioHelper : public fw::TSingleton<AudioHelper> {
public:
    int PlaySoundShoot(std::string_view soundName);
    // The same at the saved game volume times `volume`.
    int PlaySoundShoot(std::string_view soundName, float volume);
    void StopSound(int id);
};

}  // namespace hub
