#pragma once
// The result-dialog family of each game type: which dialog the effect panel shows at the end of a
// game, and which analytics names those dialogs send.

#include "hub/game_type.h"

namespace hub {

enum class Outcome { LevelPassed, Success, SuccessOrRevive, ScoreOrRevive, Score, WordGuess, Nothing, TwoPlayer };

// Nothing for the types without a result dialog (and None).
Outcome OutcomeOf(GameType type);

}  // namespace hub
