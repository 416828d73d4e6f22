#pragma once
// DecodedClip: the samples of an audio clip as the mixer plays them, interleaved floats in [-1, 1].
// Shared (std::shared_ptr<const DecodedClip>) between the mixer's cache, voices and the mixing
// thread; immutable once made.

#include <cstdint>
#include <vector>

namespace engine {

struct DecodedClip {
    int sampleRate = 0;  // frames per second
    int channels = 0;
    std::int64_t frames = 0;
    std::vector<float> samples;  // frames x channels

    // Seconds.
    double Length() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

}  // namespace engine
