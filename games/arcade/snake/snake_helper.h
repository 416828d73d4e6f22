#pragma once
// SnakeHelper: the snake records of a difficulty, raised together.

#include "hub/game_difficulty.h"

namespace games::snake {

class SnakeHelper {
public:
    // Stores `score` as the all-time, this week's and today's best of the difficulty, each only
    // when it is greater than the one stored (none of the writes flushes the store).
    static void UpdateScore(hub::GameDifficulty difficulty, int score);
};

}  // namespace games::snake
