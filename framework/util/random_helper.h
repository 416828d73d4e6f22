#pragma once
// The framework's own pseudo-random source: a 32-bit linear congruential generator with one
// process-wide state word. Every draw steps the state (state * 214013 + 2531011, unsigned 32-bit
// wrap-around) and then derives its value; the step is taken even when the range is empty.
//
// The state is seeded, before the first draw, from the low 32 bits of the local date and time in
// 100-nanosecond ticks since 1 January of year 1, so two runs draw different sequences; `--seed N`
// seeds it with N + 1 instead. Any thread may draw: the state is one atomic word that each draw
// reads once and writes once, so two simultaneous draws may give the same value but never tear.

#include <cstdint>

namespace fw {

class RandomHelper {
public:
    RandomHelper() = delete;

    // The single-precision value nearest to 1/65535: 65535 * kPrecisionFactor is exactly 1.0f.
    static constexpr float kPrecisionFactor = 1.0f / 65535.0f;

    // Replaces the shared state (start-up with --seed, tests).
    static void Seed(std::int32_t seed);
    // The shared state as it stands.
    static std::int32_t State();

    // min when max <= min; else a value in [min, max). A span wider than 2^31 - 1 wraps in 32
    // bits, so the result stays between min and max but covers only part of the interval.
    static int Range(int min, int max);
    // min when max <= min; else min + (31-bit draw mod (max - min)): spans above 2^31 reach only
    // [min, min + 2^31 - 1].
    static std::int64_t Range(std::int64_t min, std::int64_t max);
    // min when not (max > min) (NaN included); else a value in [min, max], max included.
    static float Range(float min, float max);
    // The same ranges computed from `newSeed` in place of the shared state, which stays as it is:
    // equal seeds and bounds always give equal results.
    static int Range(int min, int max, int newSeed);
    static float Range(float min, float max, int newSeed);

    // One generator step of `inputSeed`; touches no state.
    static int CalSeed(int inputSeed);
};

}  // namespace fw
