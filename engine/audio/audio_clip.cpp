/*
 * Builds clips from raw samples or WAV bytes, forcing rate and channel count to at least 1 so that
 * later divisions by them are defined.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/wav_format.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : m_Name(std::move(name)), m_SampleRate(std::max(sampleRate, 1)), m_Channels(std::max(channels, 1)),
      m_Samples(std::move(samples)) {
    // Integer division drops an incomplete last frame: 7 stereo samples give 3 frames, and the
    // resize leaves 6 samples.
    m_Frames = static_cast<std::int64_t>(m_Samples.size() / static_cast<std::size_t>(m_Channels));
    m_Samples.resize(static_cast<std::size_t>(m_Frames) * static_cast<std::size_t>(m_Channels));
}

Result<std::shared_ptr<const AudioClip>> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes) {
    Result<WavData> wav = DecodeWav(bytes);
    // The name is still intact here; it is moved only on success.
    if (!wav) return Fail(fmt::format("Audio clip {}: {}", name, wav.Error()));
    return std::shared_ptr<const AudioClip>(
        std::make_shared<AudioClip>(std::move(name), wav->sampleRate, wav->channels, std::move(wav->samples)));
}

}  // namespace engine
