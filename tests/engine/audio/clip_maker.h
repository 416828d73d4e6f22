#pragma once
// Clips for audio tests, made the way the resource loader makes them: WAV bytes and their header.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/wav_format.h"
#include "engine/resources/audio_clip.h"

namespace audio_test {

inline std::shared_ptr<const engine::AudioClip> MakeClip(const std::string& name, int rate, int channels,
                                                         std::span<const float> samples) {
    const std::vector<std::uint8_t> wav = engine::EncodeWav16(rate, channels, samples);
    engine::Result<engine::AudioClip> clip = engine::ParseWav(name, std::string(wav.begin(), wav.end()));
    return std::make_shared<const engine::AudioClip>(std::move(clip).Value());
}

}  // namespace audio_test
