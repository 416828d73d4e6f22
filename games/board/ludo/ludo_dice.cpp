/*
 * Draws dice values, replacing the random draw with a six once a side's count of rolls without one
 * passes a limit. Roll applies this only when the bot flag is set, and takes the counts and red's
 * pieces from the game.
 */
#include "games/board/ludo/ludo_dice.h"

#include <algorithm>

namespace games::ludo {

int LudoDice::GetRandomDiceValue(hub::GameDifficulty difficulty, const Pieces& red, bool isRedTurn, int redDiceNotSixCount,
                                 int blueDiceNotSixCount, RandomDraw& random) {
    if (isRedTurn) {
        const bool out = std::any_of(red.begin(), red.end(), [](int i) { return i >= 0 && i <= kLastIndex; });
        int limit = -1;
        switch (difficulty) {
            case hub::GameDifficulty::Easy: limit = out ? 4 : 1; break;
            case hub::GameDifficulty::Medium: limit = out ? 9 : 2; break;
            case hub::GameDifficulty::Hard: limit = out ? 14 : 3; break;
            default: break;
        }
        // The test is strictly greater: on Medium with a red piece out the limit is 9, so ten
        // rolls without a six bring the count to 10 and the eleventh is forced. An unlisted
        // difficulty leaves the limit at -1 and never forces one for red.
        if (limit >= 0 && redDiceNotSixCount > limit) return 6;
    } else if (blueDiceNotSixCount > 9) {
        return 6;
    }
    return random.Range(1, 7);
}

int LudoDice::Roll(const LudoGame& game, bool bot, hub::GameDifficulty difficulty, RandomDraw& random) {
    if (!bot) return random.Range(1, 7);
    return GetRandomDiceValue(difficulty, game.GetPieces(true), game.IsRedTurn(), game.Counts().red, game.Counts().blue, random);
}

}  // namespace games::ludo
