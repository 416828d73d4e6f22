#pragma once
// The dice of ludo. Between friends a roll is a uniform 1..6. Against the computer both sides get
// a forced six after a run of rolls without one: red after more than 4 / 9 / 14 (Easy / Medium /
// Hard) while a red piece is on the road or finished, after more than 1 / 2 / 3 while all red
// pieces are at home; blue after more than 9 at any difficulty. A uniform value is one
// Range(1, 7).

#include "games/board/ludo/ludo_game.h"
#include "games/common/random_draw.h"
#include "hub/game_difficulty.h"

namespace games::ludo {

struct LudoDice {
    static int GetRandomDiceValue(hub::GameDifficulty difficulty, const Pieces& red, bool isRedTurn, int redDiceNotSixCount,
                                  int blueDiceNotSixCount, RandomDraw& random);
    // The next roll of the side to play in `game`.
    static int Roll(const LudoGame& game, bool bot, hub::GameDifficulty difficulty, RandomDraw& random);
};

}  // namespace games::ludo
