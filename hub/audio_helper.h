#pragma once
// The hub's sound helper: plays a named clip once through the audio service at the saved game
// volume (SaveData::GameVolume) and returns the sound id, negative when nothing plays. This is the
// one way the hub and every game play a clip by its bare name ("button", "tictactoe_red"): the
// audio service finds it in the sounds bundle through the resource manager, and reports a missing
// clip once. Whether sound effects are on is the service's concern.

#include <string_view>

#include "framework/runtime/singleton.h"

namespace hub {

class AudioHelper : public fw::TSingleton<AudioHelper> {
public:
    int PlaySoundShoot(std::string_view soundName);
    // The same at the saved game volume times `volume`.
    int PlaySoundShoot(std::string_view soundName, float volume);
    void StopSound(int id);
    // Makes every framework button press (fw::ClickSound) play through this helper.
    static void InstallAsClickSound();
};

}  // namespace hub
