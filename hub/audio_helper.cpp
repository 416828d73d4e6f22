/*
 * Plays one-shot clips through the framework's audio manager at the saved game volume, and serves
 * as the sound behind framework button clicks.
 */
#include "hub/audio_helper.h"

#include "framework/audio/audio_mgr.h"
#include "framework/ui/click_sound.h"
#include "hub/save_data.h"

namespace hub {

int AudioHelper::PlaySoundShoot(std::string_view soundName) { return PlaySoundShoot(soundName, 1.0f); }

int AudioHelper::PlaySoundShoot(std::string_view soundName, float volume) {
    const float saved = SaveData::GameVolume();
    fw::AudioMgr* audio = fw::AudioMgr::S();
    if (!audio) return -1;
    const int id = audio->PlaySoundShoot(soundName);
    // The factors multiply: a saved volume of 0.5 with a factor of 0.4 plays at 0.2.
    audio->SetVolume(id, saved * volume);
    return id;
}

void AudioHelper::StopSound(int id) {
    if (fw::AudioMgr* audio = fw::AudioMgr::S()) audio->Stop(id);
}

void AudioHelper::InstallAsClickSound() {
    fw::ClickSound::SetHook([](std::string_view name) { return S().PlaySoundShoot(name); });
}

}  // namespace hub
