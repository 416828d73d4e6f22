#pragma once
// The WAV (RIFF/WAVE) file format: decoding PCM and float samples, writing 16-bit PCM. (The
// resource loader reads only headers: engine/resources/audio_clip.h.)

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/decoded_clip.h"
#include "engine/core/result.h"

namespace engine {

// Accepts PCM of 8, 16, 24 or 32 bits and 32-bit float (plain or extensible headers); a data chunk
// cut short keeps its whole frames. Anything else is an error naming what is wrong.
Result<DecodedClip> DecodeWav(std::span<const std::uint8_t> bytes);

// A 16-bit PCM file of the samples (clamped to [-1, 1]).
std::vector<std::uint8_t> EncodeWav16(int sampleRate, int channels, std::span<const float> samples);

}  // namespace engine
