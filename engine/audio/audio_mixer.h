#pragma once
// AudioMixer: the runtime's one mixer. It keeps the playing voices of every source, moves their play
// state on the frame clock (unscaled time, once per frame before the behaviours' Update) and mixes
// them into the device's 48 kHz stereo float stream, resampling linearly for the clip's rate and
// the pitch. The silent device is used until OpenSdlDevice succeeds.

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/runtime.h"
#include "engine/resources/audio_clip.h"

namespace engine {

class AudioMixer : public RuntimeService {
public:
    static constexpr int kChannels = 2;

    explicit AudioMixer(Runtime& runtime);
    ~AudioMixer() override;
    static AudioMixer& Get();

    // Plays through SDL's audio device from now on; false (and a warning) keeps the silent device.
    bool OpenSdlDevice();
    // The silent device, or nullptr while SDL's plays.
    SilentAudioDevice* Silent() const { return m_Silent; }
    int SampleRate() const { return m_Device->SampleRate(); }

    // Voices playing now on the frame clock.
    std::size_t PlayingVoiceCount() const;
    // Voices started since the mixer was made: every play of every clip.
    std::int64_t VoicesStarted() const { return m_VoicesStarted; }

    // The clip's samples, decoded once per clip object and kept while the clip lives; nullptr (and
    // one error per clip) when its bytes cannot be decoded.
    std::shared_ptr<const DecodedClip> Decode(const std::shared_ptr<const AudioClip>& clip);

    // Internal, for AudioSource (main thread).
    std::shared_ptr<AudioVoice> Start(std::shared_ptr<const DecodedClip> clip, const AudioVoice::Mix& settings);
    void Update(AudioVoice& voice, float gain, float pitch, bool loop);
    void SetPaused(AudioVoice& voice, bool paused);
    void Seek(AudioVoice& voice, double seconds);
    void Stop(AudioVoice& voice);

    // Mixes `frames` frames of interleaved stereo into `out` (any thread; the device's).
    void Mix(float* out, int frames);

private:
    void Advance();

    Runtime& m_Runtime;
    std::unique_ptr<AudioDevice> m_Device;
    SilentAudioDevice* m_Silent = nullptr;  // m_Device when it is the silent one
    std::vector<std::shared_ptr<AudioVoice>> m_Playing;  // main thread
    static constexpr double kStopAfterQuietSeconds = 1.0;
    double m_QuietSeconds = 0;                           // main thread: time with nothing to mix
    struct CacheEntry {
        std::weak_ptr<const AudioClip> clip;
        std::shared_ptr<const DecodedClip> decoded;  // null: the clip could not be decoded
    };
    std::map<const AudioClip*, CacheEntry> m_Decoded;  // main thread
    std::mutex m_Lock;                                   // guards m_Mixing, every voice's mix and m_Rate
    std::vector<std::shared_ptr<AudioVoice>> m_Mixing;
    int m_Rate = SilentAudioDevice::kSampleRate;
    int m_Hook = 0;
    std::int64_t m_VoicesStarted = 0;  // main thread
};

}  // namespace engine
