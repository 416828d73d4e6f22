#pragma once
// RandomDraw over the engine's shared random source (seeded by `--seed N`). Stateless: any number
// of instances share the one source.

#include "games/common/random_draw.h"

namespace games {

class EngineRandomDraw final : public RandomDraw {
public:
    float Value() override;
    int Range(int min, int max) override;
};

}  // namespace games
