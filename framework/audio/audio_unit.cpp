/*
 * Carries one clip from load to finish. SetAudio cleans the unit, registers it under a new id and
 * loads; the load callback starts the clip and posts the finish timer, whose tick calls the
 * listener, sends the event and releases a unit that does not loop. Release cleans up and then
 * pools the unit or, during a load, leaves that to the loading method. Listeners may stop or
 * restart the unit from inside a call, so methods hold a reference to it and compare ids or
 * loaders afterwards.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/resources/asset.h"
#include "framework/audio/audio_mgr.h"
#include "framework/resources/res_loader.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/runtime/object_pool.h"
#include "framework/runtime/timer.h"
#include "framework/ui/tween_kit.h"

namespace fw {

namespace {

// Process-wide: units by id while registered (the registry owns them), and the last id given.
std::map<int, AudioMgr::AudioUnitPtr>& Registry() {
    static std::map<int, AudioMgr::AudioUnitPtr> units;
    return units;
}
int s_NextID = 0;

constexpr float kFinishMargin = 0.2f;  // seconds after the clip's end at which a play counts as finished

}  // namespace

AudioMgr::AudioUnit::~AudioUnit() = default;

AudioMgr::AudioUnitPtr AudioMgr::AudioUnit::Allocate() { return ObjectPool<AudioUnit>::S().Allocate(); }

AudioMgr::AudioUnitPtr AudioMgr::AudioUnit::GetAudioUnitByID(int id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second;
}

std::vector<int> AudioMgr::AudioUnit::RegisteredIDs() {
    std::vector<int> ids;
    for (const auto& [id, unit] : Registry()) ids.push_back(id);
    return ids;
}

void AudioMgr::AudioUnit::Register() {
    // Ids start at 1, which leaves -1 free to mean "not registered".
    m_ID = ++s_NextID;
    Registry()[m_ID] = shared_from_this();
}

void AudioMgr::AudioUnit::Unregister() {
    // The id is cleared first, so a repeated cleanup returns on the next line.
    const int id = std::exchange(m_ID, -1);
    if (id == -1) return;
    // The caller holds this unit, so dropping the registry's reference never frees it here.
    Registry().erase(id);
}

void AudioMgr::AudioUnit::SetAudio(engine::SceneObject& root, std::string_view name, bool loop, bool isEnable) {
    // CleanResources clears m_Name, so a clip that has finished can be started again under the
    // same name.
    if (name.empty() || name == m_Name) return;
    const AudioUnitPtr self = shared_from_this();
    if (!m_Source) {
        m_Source = &root.AddComponent<engine::AudioSource>();
        if (!isEnable) m_Source->SetEnabled(false);
    }
    // Taken out before CleanResources, which would otherwise recycle the old loader before the new
    // one holds its request.
    std::shared_ptr<ResLoader> oldLoader = std::move(m_Loader);
    m_Loader = nullptr;
    CleanResources();
    // Must follow CleanResources: the old stop listener gets the old id, and the cleanup resets
    // m_ID to -1.
    Register();

    m_Loader = ResLoader::Allocate("AudioUnit");
    m_IsLoop = loop;
    m_Name = std::string(name);
    const std::weak_ptr<AudioUnit> weak = self;
    // The loader may call back at once (a clip already loaded) or from LoadSync; either way the
    // loader stays alive and untouched until LoadSync has returned.
    m_Loading = true;
    // A release during the load empties m_Loader, so the call goes through a reference of its own.
    const std::shared_ptr<ResLoader> loader = m_Loader;
    loader->Add2Load(name, ResListener([weak](bool result, IRes& res) {
                         if (auto unit = weak.lock()) unit->OnResLoadFinish(result, res);
                     }),
                     true);
    // Released only now, so a clip shared by the old and the new name stays loaded.
    if (oldLoader) oldLoader->Recycle2Cache();
    loader->LoadSync();
    m_Loading = false;

    for (const std::shared_ptr<ResLoader>& dropped : std::exchange(m_LoadersToRecycle, {})) dropped->Recycle2Cache();
    // A load that ended without a clip (no resource of that name, nothing that could load it)
    // releases the unit like a failed one, so it never stays registered without a play.
    if (m_ID != -1 && !m_AudioClip && m_Loader == loader) Release();
    // On a failed load the callback's Release has already set the id to -1, parked the loader and
    // set this flag. The loader is recycled above and the unit only here, so the pool cannot hand
    // it out while its load is still running. A music unit never sets the flag.
    if (std::exchange(m_RecycleAfterLoad, false)) Recycle2Cache();
}

void AudioMgr::AudioUnit::OnResLoadFinish(bool result, IRes& res) {
    if (!result) {
        Release();
        return;
    }
    const engine::AssetPtr& asset = res.asset();
    // A load can succeed and still bring an asset that is no audio clip; that is logged and
    // treated as a failed load.
    if (!asset || !asset->clip) {
        engine::log::Error("Asset Is Invalid AudioClip:{}", m_Name);
        Release();
        return;
    }
    m_AudioClip = asset->clip;
    PlayAudioClip();
}

void AudioMgr::AudioUnit::PlayAudioClip() {
    engine::AudioSource* source = m_Source.Get();
    if (!source || !m_AudioClip) {
        Release();
        return;
    }
    source->SetClip(m_AudioClip);
    source->SetLoop(m_IsLoop);
    // Posted even when the source is disabled, so a muted clip still finishes, calls its listener
    // and releases its unit.
    PostFinishTimer();
    if (source->Enabled()) source->PlayOneShot(m_AudioClip, 1.0f);
}

void AudioMgr::AudioUnit::PostFinishTimer() {
    Timer* timer = Timer::S();
    // Without a timer no finish tick comes, and the unit stays registered until it is stopped or
    // given another clip.
    if (!timer) {
        m_TimeItemID = -1;
        return;
    }
    const std::weak_ptr<AudioUnit> weak = weak_from_this();
    m_TimeItemID = timer->Post2Scale(Run<int>([weak](int tick) {
                                         if (auto unit = weak.lock()) unit->OnSoundPlayFinish(tick);
                                     }),
                                     GetAudioClipLength(), m_IsLoop ? -1 : 1);
}

void AudioMgr::AudioUnit::OnSoundPlayFinish(int /*tick*/) {
    // The listener may release the unit and drop the registry's reference, so this one keeps it
    // alive to the end.
    const AudioUnitPtr self = shared_from_this();
    const int id = m_ID;
    ++m_PlayCount;
    // Copied because cleanup inside the call clears the member.
    const AudioListener listener = m_OnFinishListener;
    listener(id);
    // A listener that stopped the unit or started another clip on it ends this play's handling.
    if (m_ID != id) return;
    // The default of -1 sends no event, and neither does 0.
    if (m_CustomEventID > 0) EnumEventSystem::S().Send(m_CustomEventID, self);
    if (m_ID != id) return;
    if (!m_IsLoop) Release();
}

void AudioMgr::AudioUnit::OnResumeTimeTick(int tick) {
    const AudioUnitPtr self = shared_from_this();
    const int id = m_ID;
    // The timer posted by Resume fires once and is spent, so later cleanup must not cancel its id.
    m_TimeItemID = -1;
    OnSoundPlayFinish(tick);
    // Returns a loop to its full interval. A 3.0 s clip paused 1.2 s into its 3.2 s interval ticks
    // 2.0 s after the resume, then every 3.2 s. Nothing is posted when the listener stopped the
    // unit or started another clip.
    if (m_ID == id && m_IsLoop) PostFinishTimer();
}

void AudioMgr::AudioUnit::PlayShoot(float volumeScale) {
    if (!m_AudioClip) return;
    // Without this the earlier timer would release the unit in the middle of the new shot.
    if (m_TimeItemID >= 0) TimeItem::CancelByID(m_TimeItemID);
    PostFinishTimer();
    if (engine::AudioSource* source = m_Source.Get(); source && source->Enabled()) source->PlayOneShot(m_AudioClip, volumeScale);
}

void AudioMgr::AudioUnit::Pause() {
    if (m_IsPause) return;
    // Negative means that no timer was running, and Resume then posts none.
    m_LeftDelayTime = -1;
    if (m_TimeItemID > 0) {
        if (const std::shared_ptr<TimeItem> item = TimeItem::GetTimeItemByID(m_TimeItemID)) {
            const Timer* timer = Timer::S();
            // Due time minus the current scaled time: due at 13.2 and paused at 11.0 leaves 2.2 s.
            // An overdue timer counts as 0, which Resume still posts.
            m_LeftDelayTime = std::max(0.0f, item->sortScore() - (timer ? timer->currentScaleTime() : 0.0f));
            TimeItem::CancelByID(m_TimeItemID);
        }
        m_TimeItemID = -1;
    }
    m_IsPause = true;
    if (engine::AudioSource* source = m_Source.Get(); source && source->Enabled()) source->Pause();
}

void AudioMgr::AudioUnit::Resume() {
    if (!m_IsPause) return;
    if (m_LeftDelayTime >= 0) {
        if (Timer* timer = Timer::S()) {
            const std::weak_ptr<AudioUnit> weak = weak_from_this();
            m_TimeItemID = timer->Post2Scale(Run<int>([weak](int tick) {
                                                 if (auto unit = weak.lock()) unit->OnResumeTimeTick(tick);
                                             }),
                                             m_LeftDelayTime, 1);
        }
    }
    m_IsPause = false;
    if (engine::AudioSource* source = m_Source.Get(); source && source->Enabled() && m_AudioClip) {
        source->PlayOneShot(m_AudioClip, 1.0f);
    }
}

void AudioMgr::AudioUnit::Release() {
    CleanResources();
    // The music units end here, cleaned but still held by the service.
    if (!m_UsedCache) return;
    if (m_Loading) {
        m_RecycleAfterLoad = true;
        return;
    }
    Recycle2Cache();
}

void AudioMgr::AudioUnit::SetVolume(float volume) {
    if (engine::AudioSource* source = m_Source.Get()) source->SetVolume(volume);
}

void AudioMgr::AudioUnit::SetPitch(float pitch) {
    if (engine::AudioSource* source = m_Source.Get()) source->SetPitch(pitch);
}

float AudioMgr::AudioUnit::GetAudioClipLength() const { return (m_AudioClip ? m_AudioClip->length : 0.0f) + kFinishMargin; }

void AudioMgr::AudioUnit::FadeVolume(float from, float to, float time) {
    const std::weak_ptr<AudioUnit> weak = weak_from_this();
    TweenKit::DoFloat(from, to, time, [weak](float volume) {
        if (auto unit = weak.lock()) unit->SetVolume(volume);
    });
}

void AudioMgr::AudioUnit::ChangeAudioClip(std::string_view clip) {
    if (clip.empty() || !m_Loader) return;
    const AudioUnitPtr self = shared_from_this();
    const std::shared_ptr<ResLoader> loader = m_Loader;
    loader->ReleaseRes(m_Name);
    // Gives this load the same protection as in SetAudio: loaders dropped and releases made
    // meanwhile wait until it has returned.
    m_Loading = true;
    const engine::AssetPtr asset = loader->LoadSync(clip);
    m_Loading = false;
    for (const std::shared_ptr<ResLoader>& dropped : std::exchange(m_LoadersToRecycle, {})) dropped->Recycle2Cache();
    // A name without a clip leaves the current clip in place. A different m_Loader means the unit
    // was released or restarted during the load, so the result no longer belongs to it.
    if (asset && asset->clip && m_Loader == loader) {
        m_AudioClip = asset->clip;
        if (engine::AudioSource* source = m_Source.Get()) {
            source->SetClip(m_AudioClip);
            source->SetLoop(m_IsLoop);
            if (source->Enabled()) source->Play();
        }
    }
    if (std::exchange(m_RecycleAfterLoad, false)) Recycle2Cache();
}

void AudioMgr::AudioUnit::CleanResources() {
    // Called first, while the id, the name and the registry entry are still there for the listener
    // to look up. The copy survives a change of the member during the call.
    if (m_OnStopListener) {
        const AudioListener stop = m_OnStopListener;
        stop(m_ID);
    }
    Unregister();
    m_Name.clear();
    m_OnFinishListener = nullptr;
    m_OnStopListener = nullptr;
    m_PlayCount = 0;
    m_IsPause = false;
    m_LeftDelayTime = -1;
    m_CustomEventID = -1;
    if (m_TimeItemID > 0) {
        TimeItem::CancelByID(m_TimeItemID);
        m_TimeItemID = -1;
    }
    if (engine::AudioSource* source = m_Source.Get()) {
        // Compared before m_AudioClip is cleared below; a source that holds another clip is not
        // stopped.
        if (m_AudioClip && source->Clip() == m_AudioClip) {
            if (source->Enabled()) source->Stop();
            source->SetClip(nullptr);
        }
        // The source stays with the unit, so the next clip must not inherit this one's volume and
        // pitch.
        source->SetVolume(1);
        source->SetPitch(1);
    }
    m_AudioClip = nullptr;
    if (m_Loader) DropLoader(std::exchange(m_Loader, nullptr));
}

void AudioMgr::AudioUnit::DropLoader(std::shared_ptr<ResLoader> loader) {
    if (m_Loading) m_LoadersToRecycle.push_back(std::move(loader));
    else loader->Recycle2Cache();
}

void AudioMgr::AudioUnit::Recycle2Cache() {
    // When the pool refuses the unit its source is destroyed, or the component would stay behind
    // on the service's object.
    if (ObjectPool<AudioUnit>::S().Recycle(shared_from_this())) return;
    if (engine::AudioSource* source = m_Source.Get()) engine::Destroy(source);
    m_Source = nullptr;
}

}  // namespace fw
