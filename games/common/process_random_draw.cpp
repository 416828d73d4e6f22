/*
 * Turns integer draws of the process-wide generator into unit floats and bounded integers.
 */
#include "games/common/process_random_draw.h"

#include "framework/util/process_random.h"

namespace games {

namespace {
constexpr int kSteps = 1 << 24;  // floats in [0, 1] are exact multiples of 2^-24
}

float ProcessRandomDraw::Value() {
    return static_cast<float>(fw::ProcessRandom::Next(kSteps + 1)) / static_cast<float>(kSteps);
}

int ProcessRandomDraw::Range(int min, int max) {
    // Keeps a bound of zero or less from reaching Next.
    if (max <= min) return min;
    return min + fw::ProcessRandom::Next(max - min);
}

}  // namespace games
