#pragma once
// AudioSource: plays clips on its object; an object may hold several. One main voice plays `clip`
// (Play, Pause, UnPause, Stop, loop, time); PlayOneShot adds overlapping voices of any clip. The
// source's volume, mute and pitch act on every voice it plays, one-shots included, also while they
// play. A source that is not active and enabled plays nothing: disabling it stops every voice and
// enabling it again resumes none (it plays its clip again only with playOnAwake). Times are seconds
// of the clip; the play state follows the unscaled frame clock.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/resources/audio_clip.h"

namespace engine {

struct AudioVoice;

class AudioSource : public Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    AudioSource() : Behaviour(kHookNone) {}

    const std::shared_ptr<const AudioClip>& Clip() const { return m_Clip; }
    // A new clip stops the main voice (one-shots go on).
    void SetClip(std::shared_ptr<const AudioClip> clip);

    float Volume() const { return m_Volume; }
    void SetVolume(float volume);  // clamped to [0, 1]
    // Playback speed and pitch factor, clamped to [0, 3]; 0 holds the sound where it is.
    float Pitch() const { return m_Pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop);
    bool Mute() const { return m_Mute; }
    void SetMute(bool mute);
    // Play the clip whenever the source becomes active and enabled. Off unless set.
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }

    // Position of the main voice (0 when it does not play).
    float Time() const;
    void SetTime(float seconds);
    // True while any voice of this source plays and is not paused.
    bool IsPlaying() const;

    // Starts the clip from its beginning on the main voice.
    void Play();
    // Pause and UnPause act on every voice; Stop ends them all.
    void Pause();
    void UnPause();
    void Stop();
    // Plays `clip` once beside whatever plays, at volumeScale x the source's volume.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* what) const;
    void Apply(AudioVoice& voice, float scale, bool loop) const;
    void ApplyAll();
    void Prune();

    std::shared_ptr<const AudioClip> m_Clip;
    float m_Volume = 1;
    float m_Pitch = 1;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_PlayOnAwake = false;

    std::shared_ptr<AudioVoice> m_Main;
    struct OneShot {
        std::shared_ptr<AudioVoice> voice;
        float scale;
    };
    std::vector<OneShot> m_OneShots;
};

}  // namespace engine
