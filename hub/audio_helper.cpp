#include "hub/audio_helper.h"

namespace hub {

int AudioHelper::PlaySoundShoot(std::string_view soundName) { return PlaySoundShoot(soundName, 1.0f); }

int AudioHelper::PlaySoundShoot(std::string_view /*soundName*/, float /*volume*/) { return -1; }

}  // namespace hub
