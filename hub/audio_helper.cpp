#include "hub/audio_helper.h"

#include "framework/audio/audio_mgr.h"
#include "framework/runtime/c_secure_prefs.h"
#include "hub/constants.h"

namespace hub {

int AudioHelper::PlaySoundShoot(std::string_view soundName) { return PlaySoundShoot(soundName, 1.0f); }

int AudioHelper::PlaySoundShoot(std::string_view soundName, float volume) {
    const float saved = fw::CSecurePrefs::GetFloat(GAME_VOLUME_KEY, 1.0f, Constants::EncryptionPrefs);
    fw::AudioMgr* audio = fw::AudioMgr::S();
    if (!audio) return -1;
    const int id = audio->PlaySoundShoot(soundName);
    audio->SetVolume(id, saved * volume);
    return id;
}

}  // namespace hub
