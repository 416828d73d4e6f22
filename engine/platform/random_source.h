#pragma once
// A seedable pseudo-random source with the range rules the games rely on.
//
// Generator: Marsaglia's xorshift128 (period 2^128 - 1). A seed s fills the four state words with
// s, then x(n+1) = x(n) * 1812433253 + 1 (32-bit wrap), so every seed, 0 included, gives a
// non-zero state. The same seed gives the same sequence on every machine.
// One instance is not thread-safe; the engine's shared source (platform_random.h) is.

#include <array>
#include <cstdint>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 0) { Seed(seed); }

    void Seed(std::uint32_t seed);

    // The next raw 32-bit output.
    std::uint32_t NextUInt();

    // An integer in [min, max): the upper bound is exclusive. min == max gives min; with
    // min > max the result lies in (max, min].
    int Range(int min, int max);

    // A float in [min, max], both bounds included (either order).
    float Range(float min, float max);

    // A float in [0, 1], both bounds included.
    float Value();

private:
    std::array<std::uint32_t, 4> m_State{};
};

}  // namespace engine
