#pragma once
// RandomDraw over the process-wide generator (fw::ProcessRandom, seeded by `--seed N` with N + 2),
// for the draws that a game makes with "a new generator" rather than the engine's source: list
// shuffles and the like. Stateless: any number of instances share the one generator, so draws
// close together in time never repeat each other.

#include "games/common/random_draw.h"

namespace games {

class ProcessRandomDraw final : public RandomDraw {
public:
    // k / 2^24 for a k drawn in [0, 2^24]: both ends reachable.
    float Value() override;
    // min + a draw in [0, max - min); min when max <= min. The span must fit an int.
    int Range(int min, int max) override;
    using RandomDraw::Range;
};

}  // namespace games
