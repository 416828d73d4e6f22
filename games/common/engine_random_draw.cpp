/*
 * Forwards both draws unchanged to the engine's random source, keeping no state here.
 */
#include "games/common/engine_random_draw.h"

#include "engine/platform/platform_random.h"

namespace games {

float EngineRandomDraw::Value() { return engine::random::Value(); }

int EngineRandomDraw::Range(int min, int max) { return engine::random::Range(min, max); }

}  // namespace games
