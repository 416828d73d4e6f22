#pragma once
// The process-wide generator behind every "new platform random generator" draw (list shuffles,
// random enumeration values). One generator for the process, so draws close together in time
// never repeat each other. `--seed N` seeds it with N + 2 (the engine's source takes N); unseeded
// it seeds itself from the clock on first use. Locked: any thread may draw.

#include <cstdint>

namespace fw::ProcessRandom {

void Seed(std::uint32_t seed);
// An integer in [0, maxExclusive); 0 when maxExclusive <= 1.
int Next(int maxExclusive);

}  // namespace fw::ProcessRandom
