/*
 * Vets a stored game before play resumes from it: the score and the fruit count first, then each
 * fruit's level and position. It stops at the first failure, so `fault` names a single problem and
 * is left untouched on success.
 */
#include "games/arcade/watermelon/watermelon_cache.h"

#include <cmath>

#include "games/arcade/watermelon/watermelon_rules.h"

namespace games::watermelon {
namespace {

// The limit is inclusive, so -10000 passes; NaN and the infinities fail.
bool Coordinate(double v) { return std::isfinite(v) && std::abs(v) <= kMaxCachedCoordinate; }

}  // namespace

bool CheckCache(const WatermelonCache& cache, std::string& fault) {
    if (cache.score < 0) {
        fault = "a negative score " + std::to_string(cache.score);
        return false;
    }
    // Tested before the loop, which bounds its work: 300 fruits pass, 301 do not.
    if (cache.fruits.size() > kMaxCachedFruits) {
        fault = std::to_string(cache.fruits.size()) + " fruits, more than " + std::to_string(kMaxCachedFruits);
        return false;
    }
    for (std::size_t i = 0; i < cache.fruits.size(); ++i) {
        const FruitCache& f = cache.fruits[i];
        if (f.level < kMinFruitLevel || f.level > kMaxFruitLevel) {
            fault = "fruit " + std::to_string(i) + " has level " + std::to_string(f.level);
            return false;
        }
        if (!Coordinate(f.x) || !Coordinate(f.y) || !Coordinate(f.z)) {
            fault = "fruit " + std::to_string(i) + " lies outside the box";
            return false;
        }
    }
    return true;
}

}  // namespace games::watermelon
