/*
 * Keeps the hook in one function-local static that SetHook and Play reach through Current(). An
 * empty hook is swapped for PlayThroughAudioMgr, so Play still has a target.
 */
#include "framework/ui/click_sound.h"

#include "framework/audio/audio_mgr.h"

namespace fw::ClickSound {

namespace {

int PlayThroughAudioMgr(std::string_view soundName) {
    AudioMgr* audio = AudioMgr::S();
    return audio ? audio->PlaySoundShoot(soundName) : -1;
}

Hook& Current() {
    static Hook hook = PlayThroughAudioMgr;
    return hook;
}

}  // namespace

void SetHook(Hook hook) { Current() = hook ? std::move(hook) : Hook(PlayThroughAudioMgr); }

int Play(std::string_view soundName) { return Current()(soundName); }

}  // namespace fw::ClickSound
