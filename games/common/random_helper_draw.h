#pragma once
// RandomDraw over the framework's RandomHelper (its linear congruential generator, seeded by
// `--seed N` with N + 1), for the rules that draw from it. Stateless: any number of instances share
// the one generator.

#include "games/common/random_draw.h"

namespace games {

class RandomHelperDraw final : public RandomDraw {
public:
    // RandomHelper::Range(0.0f, 1.0f): both ends included.
    float Value() override;
    int Range(int min, int max) override;
    using RandomDraw::Range;
};

}  // namespace games
