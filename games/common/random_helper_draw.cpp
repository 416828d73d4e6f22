/*
 * Passes both draws to the framework's RandomHelper, where the float arguments in Value pick its
 * float overload.
 */
#include "games/common/random_helper_draw.h"

#include "framework/util/random_helper.h"

namespace games {

float RandomHelperDraw::Value() { return fw::RandomHelper::Range(0.0f, 1.0f); }

int RandomHelperDraw::Range(int min, int max) { return fw::RandomHelper::Range(min, max); }

}  // namespace games
