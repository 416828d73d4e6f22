#pragma once
// RandomDraw over a generator of its own, started from a seed: for work that draws away from the
// main thread (where the shared sources must not be touched) yet must repeat under `--seed`. The
// main thread draws the seed from a shared source and hands it over. Equal seeds give equal draws;
// one instance belongs to one thread at a time.

#include <cstdint>

#include "games/common/random_draw.h"

namespace games {

class SeededRandomDraw final : public RandomDraw {
public:
    explicit SeededRandomDraw(std::uint64_t seed);

    // k / 2^24 for a k drawn in [0, 2^24]: both ends reachable.
    float Value() override;
    // min + a draw in [0, max - min); min when max <= min.
    int Range(int min, int max) override;
    using RandomDraw::Range;

    // The next 32 raw bits.
    std::uint32_t Next();

private:
    std::uint64_t m_State;
};

}  // namespace games
