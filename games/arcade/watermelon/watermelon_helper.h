#pragma once
// WatermelonHelper: the saved game made from the fruits in play, and the clamp of the held fruit's
// aim point to the box.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "games/arcade/watermelon/watermelon_cache.h"

namespace games::watermelon {

class Fruit;

class WatermelonHelper {
public:
    // The score and every fruit of `fruits` in order (freed ones skipped).
    static WatermelonCache CreateWatermelonCache(int score, const std::vector<engine::Ref<Fruit>>& fruits);
    // Level, released flag, box position and the two contact flags.
    static FruitCache CreateFruitCache(const Fruit& fruit);
    // Moves `position.x` so that the fruit lies within [left, right] (ClampFruitX with half the
    // fruit's width); y is left alone.
    static void FormatWorldPosition(const Fruit& fruit, float left, float right, engine::Vector2& position);
};

}  // namespace games::watermelon
