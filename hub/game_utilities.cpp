/*
 * Turns a difficulty into a digit and moves a point along an angle, working from the arguments
 * alone.
 */
#include "hub/game_utilities.h"

#include <cmath>
#include <numbers>

namespace hub {

int GameUtilities::GameDifficultyToInt(GameDifficulty difficulty) {
    const int value = static_cast<int>(difficulty);
    return value >= 1 && value <= 3 ? value : 0;
}

engine::Vector3 GameUtilities::GetPositionWithAngleAndDistance(engine::Vector3 pos, float distance, float angle) {
    // The sum runs in double and narrows to float last: distance 2 at 90 degrees adds about 0 to x
    // and 2 to y.
    const double radians = static_cast<double>(angle) * std::numbers::pi / 180.0;
    return {static_cast<float>(pos.x + std::cos(radians) * distance),
            static_cast<float>(pos.y + std::sin(radians) * distance), 0.0f};
}

}  // namespace hub
