#pragma once
// LudoBot: the computer's choice of the piece to move (it plays the side to move of a game in the
// Choose phase). Easy takes a random movable piece. Medium and Hard take the first rule that
// applies: the piece that left a safe cell on a six earlier in this turn, while it can move; on a
// six a piece from home; a piece whose target is a safe cell; on a six a piece standing on a safe
// cell (remembered, to move again on the further rolls of the turn); on Hard only a piece whose
// target is an unsafe cell below 56 holding a piece of the other side; else any movable piece.
// A random pick is one Range(0, count) over the candidates in piece order. Each rule writes its tag.

#include <optional>
#include <vector>

#include "games/board/ludo/ludo_game.h"
#include "games/common/random_draw.h"
#include "hub/game_difficulty.h"

namespace games::ludo {

enum class BotRule { Easy, MoveAgain, BringOut, ReachSafe, LeaveSafe, Capture, Random };

struct BotChoice {
    int piece = 0;
    BotRule rule = BotRule::Random;
    // The piece to move again on the further rolls of this turn (set by LeaveSafe).
    std::optional<int> nextMove;
};

struct LudoBot {
    // The movable pieces at home.
    static std::vector<int> GetBotNotMoveChess(const LudoGame& game);
    // The movable pieces on the road whose target is a safe road index.
    static std::vector<int> GetBotCanMoveSafePointChess(const LudoGame& game);
    // The movable pieces on the road standing on a safe cell.
    static std::vector<int> GetBotInSafePointChess(const LudoGame& game);
    // The movable pieces whose target is below 56, on an unsafe cell holding a piece of the other side.
    static std::vector<int> GetBotCanEatChess(const LudoGame& game);

    // The choice for a game in the Choose phase; `nextMove` is the piece remembered this turn.
    static BotChoice Choose(const LudoGame& game, hub::GameDifficulty difficulty, std::optional<int> nextMove, RandomDraw& random);
};

}  // namespace games::ludo
