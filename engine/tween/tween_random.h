#pragma once
// The random source of shake tweens: one seedable generator, main thread only. Tests seed it to fix
// a shake's path. (To follow the platform random source instead, change tween_random.cpp only.)

#include <cstdint>

namespace engine {

void SeedTweenRandom(std::uint32_t seed);
// A float in [min, max).
float TweenRandomRange(float min, float max);

}  // namespace engine
