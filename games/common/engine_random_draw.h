#pragma once
// RandomDraw over the engine's shared random source (seeded by `--seed N`). Stateless: any number
// of instances share the one source. Its shuffle makes the same draws as hub::GameUtilities's.

#include "games/common/random_draw.h"

namespace games {

class EngineRandomDraw final : public RandomDraw {
public:
    float Value() override;
    int Range(int min, int max) override;
    using RandomDraw::Range;
};

}  // namespace games
