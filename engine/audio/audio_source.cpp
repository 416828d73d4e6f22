/*
 * Turns a source's settings and play calls into operations on mixer voices. Play and PlayOneShot
 * check that the source may play, get decoded samples from the mixer, start a voice with default
 * settings and push gain, pitch and loop into it through Apply. The setters store a value and
 * repeat that push through ApplyAll, so held voices follow the change. Finished voices stay
 * referenced until they are replaced, stopped or pruned, which is why much of the code tests their
 * ended flag.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

// Clips appear in templates by name, looked up in the clip library; copies share the clip.
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static void Copy(const std::shared_ptr<const AudioClip>& src, std::shared_ptr<const AudioClip>& dst, const CloneMap&) {
        dst = src;
    }
    static void Write(const std::shared_ptr<const AudioClip>& v, nlohmann::json& j, const FieldWriteContext*) {
        j = v ? nlohmann::json(v->name) : nlohmann::json();
    }
    static void Read(std::shared_ptr<const AudioClip>& v, const nlohmann::json& j, FieldReadContext*) {
        // Cleared first, so null or a non-text value leaves no clip instead of the previous one.
        v.reset();
        if (!j.is_string()) return;
        v = AudioClipLibrary::Get().Find(j.get<std::string>());
        if (!v) log::Error("Audio clip {} not found", j.get<std::string>());
    }
};

const TypeInfo& AudioSource::StaticType() {
    // The clip is bound as a plain field and bypasses SetClip, while the other values go through
    // their setters and get the same clamping as calls from code.
    static const TypeInfo info = TypeInfo::Make<AudioSource>("AudioSource", &Behaviour::StaticType())
                                     .Field("clip", &AudioSource::m_Clip)
                                     .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
                                     .Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
                                     .Property("loop", &AudioSource::Loop, &AudioSource::SetLoop)
                                     .Property("mute", &AudioSource::Mute, &AudioSource::SetMute)
                                     .Property("playOnAwake", &AudioSource::PlayOnAwake, &AudioSource::SetPlayOnAwake);
    return info;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == m_Clip) return;
    m_Clip = std::move(clip);
    // The new clip does not start by itself; it waits for the next Play.
    if (m_Main) {
        AudioMixer::Get().Stop(*m_Main);
        m_Main.reset();
    }
}

void AudioSource::SetVolume(float volume) {
    // NaN is tested first because clamp's comparisons are false for it and would let it through.
    m_Volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    ApplyAll();
}

void AudioSource::SetPitch(float pitch) {
    m_Pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, 3.0f);
    ApplyAll();
}

void AudioSource::SetLoop(bool loop) {
    m_Loop = loop;
    ApplyAll();
}

void AudioSource::SetMute(bool mute) {
    m_Mute = mute;
    ApplyAll();
}

float AudioSource::Time() const {
    return m_Main && !m_Main->ended ? static_cast<float>(m_Main->elapsed) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!m_Main || m_Main->ended) return;
    // With a 2-second clip, 5 seeks to 2 and -1 seeks to 0.
    const double t = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(m_Main->clip->Length()));
    AudioMixer::Get().Seek(*m_Main, t);
}

bool AudioSource::IsPlaying() const {
    auto live = [](const std::shared_ptr<AudioVoice>& v) { return v && !v->ended && !v->paused; };
    if (live(m_Main)) return true;
    return std::any_of(m_OneShots.begin(), m_OneShots.end(), [&](const OneShot& o) { return live(o.voice); });
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    log::Warning("{} refused: the audio source on {} is not active and enabled", what, Owner().Name());
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play") || !m_Clip) return;
    AudioMixer& mixer = AudioMixer::Get();
    // The old voice ends before decoding, so a clip that cannot be decoded leaves no main voice.
    if (m_Main) mixer.Stop(*m_Main);
    m_Main.reset();
    std::shared_ptr<const DecodedClip> samples = mixer.Decode(m_Clip);
    if (!samples) return;
    m_Main = mixer.Start(std::move(samples), {});
    Apply(*m_Main, 1.0f, m_Loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!CanPlay("PlayOneShot") || !clip) return;
    // Apart from Stop, this is where finished one-shots leave the list, so it does not grow with
    // every shot.
    Prune();
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    AudioMixer& mixer = AudioMixer::Get();
    std::shared_ptr<const DecodedClip> samples = mixer.Decode(clip);
    if (!samples) return;
    // The scale is kept with the voice so that later volume changes can recompute its gain.
    OneShot shot{mixer.Start(std::move(samples), {}), scale};
    Apply(*shot.voice, scale, false);
    m_OneShots.push_back(std::move(shot));
}

// The pause is stored in the voices, not in the source, so a voice started afterwards plays at
// once.
void AudioSource::Pause() {
    AudioMixer& mixer = AudioMixer::Get();
    if (m_Main && !m_Main->ended) mixer.SetPaused(*m_Main, true);
    for (const OneShot& o : m_OneShots) {
        if (!o.voice->ended) mixer.SetPaused(*o.voice, true);
    }
}

void AudioSource::UnPause() {
    AudioMixer& mixer = AudioMixer::Get();
    if (m_Main && !m_Main->ended) mixer.SetPaused(*m_Main, false);
    for (const OneShot& o : m_OneShots) {
        if (!o.voice->ended) mixer.SetPaused(*o.voice, false);
    }
}

void AudioSource::Stop() {
    if (!m_Main && m_OneShots.empty()) return;
    AudioMixer& mixer = AudioMixer::Get();
    if (m_Main) mixer.Stop(*m_Main);
    m_Main.reset();
    for (const OneShot& o : m_OneShots) mixer.Stop(*o.voice);
    m_OneShots.clear();
}

void AudioSource::OnEnable() {
    if (m_PlayOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Apply(AudioVoice& voice, float scale, bool loop) const {
    // Mute only zeroes the gain and leaves m_Volume alone for unmuting. Volume 0.5 with scale 0.8
    // gives gain 0.4.
    AudioMixer::Get().Update(voice, m_Mute ? 0.0f : m_Volume * scale, m_Pitch, loop);
}

void AudioSource::ApplyAll() {
    if (m_Main) Apply(*m_Main, 1.0f, m_Loop);
    for (const OneShot& o : m_OneShots) Apply(*o.voice, o.scale, false);
}

void AudioSource::Prune() {
    std::erase_if(m_OneShots, [](const OneShot& o) { return o.voice->ended; });
}

}  // namespace engine
