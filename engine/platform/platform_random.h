#pragma once
// The engine's shared random source (one per process). `--seed N` seeds it with N; without a seed
// it seeds itself from the clock on first use. Safe to call from any thread.

#include <cstdint>

namespace engine::random {

void Seed(std::uint32_t seed);

// An integer in [min, max), upper bound exclusive (see RandomSource::Range).
int Range(int min, int max);
// A float in [min, max], both bounds included.
float Range(float min, float max);
// A float in [0, 1], both bounds included.
float Value();

}  // namespace engine::random
