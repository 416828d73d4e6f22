#pragma once
// AudioClip: a WAV file kept as its bytes, with the description read from its header. The audio
// engine decodes the bytes when it plays the clip.

#include <cstdint>
#include <string>

#include "engine/core/result.h"

namespace engine {

struct AudioClip {
    std::string name;
    std::string bytes;         // the whole file, header included
    int channels = 0;
    int frequency = 0;         // samples per second per channel
    int bitsPerSample = 0;
    std::int64_t samples = 0;  // sample frames (one sample of every channel)
    float length = 0;          // seconds
};

// Reads the RIFF/WAVE header of `bytes`: the "fmt " chunk (PCM or IEEE float) and the size of the
// "data" chunk, which may be cut short (the length then counts what is there). The error names
// `name` and what is wrong.
Result<AudioClip> ParseWav(std::string name, std::string bytes);

}  // namespace engine
