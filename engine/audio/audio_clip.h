#pragma once
// AudioClip: a named, immutable sound held in memory as interleaved float samples in [-1, 1].
// Clips are shared (std::shared_ptr<const AudioClip>) between the library, sources and the mixing
// thread; a clip lives while anything plays or holds it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace engine {

class AudioClip {
public:
    // `samples` holds frames x channels values, interleaved.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    // A clip from the bytes of a WAV file (PCM 8, 16, 24 or 32 bits, or 32-bit float).
    static Result<std::shared_ptr<const AudioClip>> FromWav(std::string name, std::span<const std::uint8_t> bytes);

    const std::string& Name() const { return m_Name; }
    int SampleRate() const { return m_SampleRate; }  // frames per second
    int Channels() const { return m_Channels; }
    std::int64_t Frames() const { return m_Frames; }
    // Seconds.
    float Length() const { return static_cast<float>(static_cast<double>(m_Frames) / m_SampleRate); }
    const std::vector<float>& Samples() const { return m_Samples; }

private:
    std::string m_Name;
    int m_SampleRate;
    int m_Channels;
    std::int64_t m_Frames;
    std::vector<float> m_Samples;
};

}  // namespace engine
