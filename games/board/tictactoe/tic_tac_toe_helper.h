#pragma once
// The computer opponent's choice of cell. The computer plays blue.

#include "games/board/tictactoe/board_map.h"
#include "games/common/random_draw.h"
#include "hub/game_difficulty.h"

#include <optional>
#include <vector>

namespace games::tictactoe {

class TicTacToeHelper {
public:
    TicTacToeHelper() = delete;

    // The cell the computer marks on `map`, or nullopt when no cell is empty. Hard plays Hard,
    // Medium plays Medium and any other difficulty plays Easy. `random` is used for this call only.
    static std::optional<Cell> GetBotNextMove(const Map& map, hub::GameDifficulty difficulty,
                                              RandomDraw& random);

    // The most marks of `side` on one line through `cell`, counting 0 for a line that holds a mark
    // of the other side. On an empty cell, 2 means `side` completes a line by marking it.
    static int GetMaxCount(const Map& map, Cell cell, int side);

private:
    // Empty cells, x outer and y inner: all of them, those where red completes a line (to block)
    // and those where blue completes one (to win).
    struct Candidates {
        std::vector<Cell> all;
        std::vector<Cell> block;
        std::vector<Cell> win;
    };

    static Candidates Collect(const Map& map);
    static Cell Pick(const std::vector<Cell>& cells, RandomDraw& random);

    static Cell GetEasyBotNextMove(const Candidates& candidates, RandomDraw& random);
    static Cell GetMediumBotNextMove(const Candidates& candidates, RandomDraw& random);
    static Cell GetHardBotNextMove(const Candidates& candidates, RandomDraw& random);
};

}  // namespace games::tictactoe
