/*
 * Draws uniform floats from one generator, created on first use with a random_device seed and
 * reseeded by SeedTweenRandom.
 */
#include "engine/tween/tween_random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
}  // namespace

void SeedTweenRandom(std::uint32_t seed) { Generator().seed(seed); }

float TweenRandomRange(float min, float max) {
    // The negated test also returns min when a bound is NaN.
    if (!(max > min)) return min;
    const float u = std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator());
    const float v = min + (max - min) * u;
    // Rounding can lift v to max, which the range excludes.
    return v < max ? v : min;
}

}  // namespace engine
