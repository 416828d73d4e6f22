#pragma once
// AudioMgr: sound effects and music by resource name. Every clip plays through an audio unit: one
// clip with its own loader, its own audio source on the service's object ("[Tools]/AudioMgr"), an
// id (1, 2, 3, ... never reused in a process) and a finish timer on scaled time at the clip's
// length + 0.2 s. Effect units come from ObjectPool<AudioUnit> (at most 5 cached, each keeping its
// source); the two music units belong to the service. The sound and music switches enable or
// disable the sources and are kept as plain preference ints (1 or 0), written only on change.
//
// Ownership: a registered unit (one playing or paused) is owned by the process-wide id registry;
// cached units by the pool; the music units by the service. Timers and loaders reach a unit
// weakly, so a unit that is gone is never called. Main thread only.
//
// Clips are asked for by bare name ("button"): the resource manager finds them in the asset
// table (the sounds bundle). A name that gives no clip is reported by the load once; the service
// remembers it and answers later plays of that name with -1 at once, without a second load or
// log line.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "framework/resources/ires.h"
#include "framework/runtime/cacheable.h"
#include "framework/runtime/hosted_singleton.h"

namespace engine {
class PreferenceStore;
}

namespace fw {

class ResLoader;

class AudioMgr : public THostedSingleton<AudioMgr> {
public:
    static constexpr THostedSingletonName kHostedSingletonName{"[Tools]/AudioMgr"};
    static constexpr std::string_view SOUND_STATE_RECORD_KEY = "sound_state_key_1087";
    static constexpr std::string_view MUSIC_STATE_RECORD_KEY = "music_state_key_1088";

    // Called with a unit's id.
    using AudioListener = engine::Delegate<void(int)>;

    class AudioUnit;
    using AudioUnitPtr = std::shared_ptr<AudioUnit>;

    AudioMgr() : THostedSingleton(engine::kHookNone) {}

    // The preference store the switches use: `store`, or the engine's process-wide store when
    // null. Not owned; it must outlive its use here.
    static void UsePreferenceStore(engine::PreferenceStore* store);

    bool isSoundEnable() const { return m_IsSoundEnable; }
    void isSoundEnable(bool enable);
    bool isMusicEnable() const { return m_IsMusicEnable; }
    void isMusicEnable(bool enable);
    int maxPlaySoundCount() const { return m_MaxPlaySoundCount; }
    void maxPlaySoundCount(int count);

    // Music on the main unit / the second unit with the music switch; the unit's id, -1 when it
    // has never started a clip or its load failed. The listener and event id are set even when the
    // name is unchanged (the clip then goes on).
    int PlayBg(std::string_view clipName, bool loop, AudioListener callBack = {}, int customEventID = -1);
    int PlayMusicWithBgm(std::string_view clipName, bool loop, AudioListener callBack = {}, int customEventID = -1);
    // An effect on a pooled unit with the sound switch; -1 for an empty name or a failed load.
    int PlaySound(std::string_view clipName, bool loop, AudioListener callBack = {}, int customEventID = -1);
    // A one-shot on the unit kept for that name: repeats share one id and overlap, and the unit
    // lives until clip length + 0.2 s after the last one. Negative on failure.
    int PlaySoundShoot(std::string_view clipName);
    // A clip that runs only once at a time: -1 while it runs, unless `replace` stops the running one.
    int PlaySoundSingleton(std::string_view clipName, bool replace);

    // False when no unit has the id.
    bool Pause(int id);
    bool Resume(int id);
    bool Stop(int id);
    bool SetVolume(int id, float volume);
    bool SetPitch(int id, float pitch);
    bool SetOnFinishListener(int id, AudioListener l);

    const AudioUnitPtr& GetBGUnit() const { return m_MainUnit; }

    void OnSingletonInit() override;

protected:
    // The runtime is going: every registered unit is cleaned up without calling its listeners.
    void OnDestroy() override;

private:
    int PlayMusic(const AudioUnitPtr& unit, std::string_view clipName, bool loop, AudioListener callBack, int customEventID);
    int PlayAndKeep(std::string_view clipName);
    void OnSingleAudioFinish(int id);
    bool KnownMissing(std::string_view clipName) const { return m_MissingClips.contains(clipName); }

    std::set<std::string, std::less<>> m_MissingClips;  // names whose load gave no clip

    int m_MaxCacheSoundCount = 5;
    int m_MaxPlaySoundCount = -1;
    AudioUnitPtr m_MainUnit;
    AudioUnitPtr m_SecondUnit;
    std::map<std::string, AudioUnitPtr, std::less<>> m_SingletonSoundMap;
    bool m_IsSoundEnable = true;
    bool m_IsMusicEnable = true;
};

class AudioMgr::AudioUnit final : public ICacheAble, public std::enable_shared_from_this<AudioUnit> {
public:
    AudioUnit() = default;
    ~AudioUnit() override;
    AudioUnit(const AudioUnit&) = delete;
    AudioUnit& operator=(const AudioUnit&) = delete;

    // A unit from ObjectPool<AudioUnit> (never null).
    static AudioUnitPtr Allocate();
    // The registered unit of that id, or null.
    static AudioUnitPtr GetAudioUnitByID(int id);
    // Every registered unit's id (for the service's teardown and diagnostics).
    static std::vector<int> RegisteredIDs();

    int id() const { return m_ID; }
    const std::string& audioName() const { return m_Name; }
    int playCount() const { return m_PlayCount; }
    engine::AudioSource* audioSource() const { return m_Source.Get(); }
    bool usedCache() const { return m_UsedCache; }
    void usedCache(bool used) { m_UsedCache = used; }
    int customEventID() const { return m_CustomEventID; }
    void customEventID(int id) { m_CustomEventID = id; }
    bool isPause() const { return m_IsPause; }

    // Starts clip `name` on this unit: a new id, a new loader, a synchronous load (the play or the
    // release happens before this returns). An empty name or the current one: nothing.
    void SetAudio(engine::SceneObject& root, std::string_view name, bool loop, bool isEnable);
    // Plays the loaded clip once more over what plays and restarts the finish timer.
    void PlayShoot(float volumeScale);
    void Pause();
    void Resume();
    void Stop() { Release(); }
    // Cleans the unit up and, when it uses the cache, gives it back to the pool.
    void Release();
    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetOnFinishListener(AudioListener l) { m_OnFinishListener = std::move(l); }
    void SetOnStopListener(AudioListener l) { m_OnStopListener = std::move(l); }
    // Clip length + 0.2 s (0.2 without a clip).
    float GetAudioClipLength() const;
    // Tweens the volume from `from` to `to` over `time` seconds.
    void FadeVolume(float from, float to, float time);
    // Swaps the clip under the same name, id and finish timer and plays it on the source.
    void ChangeAudioClip(std::string_view clip);
    void CleanResources();

    void OnCacheReset() override { CleanResources(); }
    bool cacheFlag() const override { return m_IsCache; }
    void cacheFlag(bool cached) override { m_IsCache = cached; }
    void Recycle2Cache();

private:
    void OnResLoadFinish(bool result, IRes& res);
    void PlayAudioClip();
    void PostFinishTimer();
    void OnSoundPlayFinish(int tick);
    void OnResumeTimeTick(int tick);
    void Register();
    void Unregister();
    // Returns a loader to its pool, or keeps it until the running synchronous load has returned.
    void DropLoader(std::shared_ptr<ResLoader> loader);

    int m_ID = -1;
    std::shared_ptr<ResLoader> m_Loader;
    engine::Ref<engine::AudioSource> m_Source;
    std::string m_Name;
    bool m_IsLoop = false;
    std::shared_ptr<const engine::AudioClip> m_AudioClip;
    int m_TimeItemID = 0;
    bool m_UsedCache = true;
    bool m_IsCache = false;
    AudioListener m_OnFinishListener;
    AudioListener m_OnStopListener;
    bool m_IsPause = false;
    float m_LeftDelayTime = -1;
    int m_PlayCount = 0;
    int m_CustomEventID = -1;

    // While SetAudio's synchronous load runs: a loader dropped meanwhile waits here, and a release
    // meanwhile defers the unit's return to the pool, until the load has returned.
    bool m_Loading = false;
    std::vector<std::shared_ptr<ResLoader>> m_LoadersToRecycle;
    bool m_RecycleAfterLoad = false;
};

}  // namespace fw
