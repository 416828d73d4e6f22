/*
 * Hands one score to three separate records of a difficulty, so a caller cannot raise one and
 * forget another.
 */
#include "games/arcade/snake/snake_helper.h"

#include "hub/save_data.h"

namespace games::snake {

void SnakeHelper::UpdateScore(hub::GameDifficulty difficulty, int score) {
    hub::SaveData::UpdateSnakeMaxScoreInAllTime(difficulty, score);
    hub::SaveData::UpdateSnakeMaxScoreInWeek(difficulty, score);
    hub::SaveData::UpdateSnakeMaxScoreInToday(difficulty, score);
}

}  // namespace games::snake
