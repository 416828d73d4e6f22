/*
 * Chooses the audio unit for each play request and reads the unit's id afterwards to learn whether
 * the load succeeded. Music goes to two fixed units and effects to a unit from the pool. SetAudio
 * loads synchronously, so an id of -1 on return means no clip was started. Units kept by name sit
 * in m_SingletonSoundMap until their stop listener takes them out, and the by-id calls find their
 * unit through the registry.
 */
#include "framework/audio/audio_mgr.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/preference_store.h"
#include "framework/runtime/object_pool.h"

namespace fw {

namespace {

engine::PreferenceStore* g_Store = nullptr;  // not owned; null: the engine's process-wide store

engine::PreferenceStore& Store() { return g_Store != nullptr ? *g_Store : engine::Preferences(); }

}  // namespace

// Switches already read by OnSingletonInit are not read again, so a store set later serves only
// the writes from then on.
void AudioMgr::UsePreferenceStore(engine::PreferenceStore* store) { g_Store = store; }

void AudioMgr::OnSingletonInit() {
    // An absent key reads as 1, so sound and music start switched on.
    m_IsSoundEnable = Store().GetInt(SOUND_STATE_RECORD_KEY, 1) > 0;
    m_IsMusicEnable = Store().GetInt(MUSIC_STATE_RECORD_KEY, 1) > 0;
    ObjectPool<AudioUnit>::S().Init(m_MaxCacheSoundCount, 1);
    m_MainUnit = AudioUnit::Allocate();
    // With the cache off, Release cleans the unit but does not pool it, so the same unit serves
    // the next music clip.
    m_MainUnit->usedCache(false);
    m_SecondUnit = AudioUnit::Allocate();
    m_SecondUnit->usedCache(false);
}

void AudioMgr::OnDestroy() {
    m_SingletonSoundMap.clear();
    // The ids come as a copy, so CleanResources can erase registry entries while the loop runs.
    for (int id : AudioUnit::RegisteredIDs()) {
        if (AudioUnitPtr unit = AudioUnit::GetAudioUnitByID(id)) {
            unit->SetOnStopListener({});
            unit->SetOnFinishListener({});
            unit->CleanResources();
        }
    }
    m_MainUnit.reset();
    m_SecondUnit.reset();
}

void AudioMgr::isSoundEnable(bool enable) {
    if (enable == m_IsSoundEnable) return;
    m_IsSoundEnable = enable;
    Store().SetInt(SOUND_STATE_RECORD_KEY, enable ? 1 : 0);
    const engine::AudioSource* mainSource = m_MainUnit ? m_MainUnit->audioSource() : nullptr;
    // Cached units keep their sources, so those are switched too; SetAudio applies the switch only
    // to a source it creates.
    for (engine::AudioSource* source : Owner().GetComponents<engine::AudioSource>()) {
        if (source != mainSource) source->SetEnabled(enable);
    }
}

void AudioMgr::isMusicEnable(bool enable) {
    if (enable == m_IsMusicEnable) return;
    m_IsMusicEnable = enable;
    Store().SetInt(MUSIC_STATE_RECORD_KEY, enable ? 1 : 0);
    for (const AudioUnitPtr& unit : {m_MainUnit, m_SecondUnit}) {
        // A music unit has no source before its first clip; SetAudio then creates one in the
        // current state of the switch.
        if (engine::AudioSource* source = unit ? unit->audioSource() : nullptr) source->SetEnabled(enable);
    }
}

void AudioMgr::maxPlaySoundCount(int count) {
    if (count == m_MaxPlaySoundCount) return;
    m_MaxPlaySoundCount = count;
    ObjectPool<AudioUnit>::S().maxCreateCount(count);
}

int AudioMgr::PlayMusic(const AudioUnitPtr& unit, std::string_view clipName, bool loop, AudioListener callBack,
                        int customEventID) {
    // A known missing name leaves the current music running, whereas its first request ended it,
    // because SetAudio cleans the unit before loading.
    if (!unit || KnownMissing(clipName)) return -1;
    unit->SetAudio(Owner(), clipName, loop, m_IsMusicEnable);
    // An empty name makes SetAudio do nothing, so an id of -1 says nothing about a load then and
    // the name must not be remembered.
    if (unit->id() == -1 && !clipName.empty()) m_MissingClips.emplace(clipName);
    // Set after SetAudio, whose cleanup clears the listener and the event id.
    unit->SetOnFinishListener(std::move(callBack));
    unit->customEventID(customEventID);
    return unit->id();
}

int AudioMgr::PlayBg(std::string_view clipName, bool loop, AudioListener callBack, int customEventID) {
    return PlayMusic(m_MainUnit, clipName, loop, std::move(callBack), customEventID);
}

int AudioMgr::PlayMusicWithBgm(std::string_view clipName, bool loop, AudioListener callBack, int customEventID) {
    return PlayMusic(m_SecondUnit, clipName, loop, std::move(callBack), customEventID);
}

int AudioMgr::PlaySound(std::string_view clipName, bool loop, AudioListener callBack, int customEventID) {
    // An empty name is refused before a unit is taken: SetAudio would ignore it and the unit would
    // never be given back.
    if (clipName.empty() || KnownMissing(clipName)) return -1;
    const AudioUnitPtr unit = AudioUnit::Allocate();
    unit->SetAudio(Owner(), clipName, loop, m_IsSoundEnable);
    // Read after the synchronous load: a failed load has released the unit (id -1), and its
    // listener and event id are not kept.
    if (unit->id() == -1) {
        m_MissingClips.emplace(clipName);
        return -1;
    }
    unit->SetOnFinishListener(std::move(callBack));
    unit->customEventID(customEventID);
    return unit->id();
}

int AudioMgr::PlayAndKeep(std::string_view clipName) {
    const int id = PlaySound(clipName, false, {}, -1);
    if (id < 0) return id;
    const AudioUnitPtr unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit) return -1;
    // Runs whenever the unit is cleaned up, whether it finished or was stopped, so the map does
    // not keep a unit that has gone back to the pool.
    unit->SetOnStopListener(AudioListener::Bind(this, &AudioMgr::OnSingleAudioFinish));
    m_SingletonSoundMap[std::string(clipName)] = unit;
    return id;
}

int AudioMgr::PlaySoundShoot(std::string_view clipName) {
    if (auto it = m_SingletonSoundMap.find(clipName); it != m_SingletonSoundMap.end()) {
        const AudioUnitPtr unit = it->second;
        // Restarts the finish timer: a 1.0 s clip shot at 0 s and again at 0.5 s finishes at 1.7
        // s, not at 1.2 s.
        unit->PlayShoot(1.0f);
        return unit->id();
    }
    return PlayAndKeep(clipName);
}

int AudioMgr::PlaySoundSingleton(std::string_view clipName, bool replace) {
    if (auto it = m_SingletonSoundMap.find(clipName); it != m_SingletonSoundMap.end()) {
        if (!replace) return -1;
        // A copy, because the stop listener erases the map entry that `it` points to while Release
        // is still running.
        const AudioUnitPtr unit = it->second;
        unit->Release();  // its stop listener takes the name out of the map
        // Erased by name since `it` may be invalid by now; an absent name is no error.
        m_SingletonSoundMap.erase(std::string(clipName));
    }
    return PlayAndKeep(clipName);
}

void AudioMgr::OnSingleAudioFinish(int id) {
    // CleanResources calls the stop listener before it unregisters the unit and clears its name,
    // so both lookups here still work.
    const AudioUnitPtr unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit) {
        engine::log::Error("WTF! Not Impossible.");
        return;
    }
    // The unit is compared as well, so a newer unit kept under the same name stays in the map.
    if (auto it = m_SingletonSoundMap.find(unit->audioName()); it != m_SingletonSoundMap.end() && it->second == unit) {
        m_SingletonSoundMap.erase(it);
    }
}

bool AudioMgr::Pause(int id) {
    const AudioUnitPtr unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit) return false;
    unit->Pause();
    return true;
}

bool AudioMgr::Resume(int id) {
    const AudioUnitPtr unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit) return false;
    unit->Resume();
    return true;
}

bool AudioMgr::Stop(int id) {
    // This reference keeps the unit alive while Stop removes it from the registry that owned it.
    const AudioUnitPtr unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit) return false;
    unit->Stop();
    return true;
}

bool AudioMgr::SetVolume(int id, float volume) {
    const AudioUnitPtr unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit) return false;
    unit->SetVolume(volume);
    return true;
}

bool AudioMgr::SetPitch(int id, float pitch) {
    const AudioUnitPtr unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit) return false;
    unit->SetPitch(pitch);
    return true;
}

bool AudioMgr::SetOnFinishListener(int id, AudioListener l) {
    const AudioUnitPtr unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit) return false;
    unit->SetOnFinishListener(std::move(l));
    return true;
}

}  // namespace fw
