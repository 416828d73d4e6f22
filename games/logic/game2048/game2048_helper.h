#pragma once
// Game2048Helper: the rules of 2048 as static operations on number maps: how a line slides and
// merges, how far every tile of a move travels and where it lands, the two starting tiles, the
// value and cell of a new tile per difficulty, the end test, and the day, week and all-time bests.
//
// The merge rule keeps no mark on merged tiles: a tile that slides into a tile formed by a merge
// in the same move merges again when the values are equal ([2, 2, 4, 8] becomes [16, 0, 0, 0]),
// and a merge counts as one more step of the tile's travel. Every merge scores the doubled value.
// Random draws go through the RandomDraw passed in, for the length of the call.

#include <optional>
#include <utility>
#include <vector>

#include "games/common/random_draw.h"
#include "games/logic/game2048/number_map.h"
#include "hub/game_difficulty.h"

namespace games::game2048 {

using Line = std::array<int, kSize>;

// One tile's travel in a move: from its cell to the cell `steps` cells towards the wall, which
// then shows `value` (the tile's own value, or the doubled one when it merged there).
struct Glide {
    Cell from;
    Cell to;
    int steps = 0;
    int value = 0;
    bool merged = false;

    friend bool operator==(const Glide&, const Glide&) = default;
};

// A move replayed cell by cell, in the order the board animates it.
struct MoveReplay {
    std::vector<Glide> glides;  // from the wall outwards, only tiles that travel
    NumberMap after{};          // the values once every glide has landed
    int points = 0;             // the sum of the merged values
    bool merged = false;        // at least one pair merged
    int maxSteps = 0;           // the longest travel; 0 when nothing moved
};

class Game2048Helper {
public:
    Game2048Helper() = delete;

    static NumberMap CreateEmptyMap() { return NumberMap{}; }

    // Slides and merges one line in place, index 0 at the wall the tiles move towards: for i = 1
    // to 3 in order, a tile travels while the next cell is empty, merges into an equal value (one
    // more step, then it stops) and stops before any other value. `steps` gets each index's
    // travel (index 0 always 0). Returns the line's points.
    static int MoveLine(Line& line, Line& steps);

    // How far each tile travels when the board moves in `direction` (MOVE_UP to MOVE_RIGHT); all
    // zeros for any other direction.
    static NumberMap GetMovedMap(const NumberMap& map, int direction);
    // Fills one column (up: index 0 is row 3) or one row (right: index 0 is column 3) of `moved`.
    static void SlideAndCombineColumn(const NumberMap& map, int column, NumberMap& moved, bool up);
    static void SlideAndCombineRow(const NumberMap& map, int row, NumberMap& moved, bool right);

    // Replays `moved` (from GetMovedMap) on `map`: cells visited from the wall outwards (up: rows
    // 3 to 0; down, left and right: rows 0 to 3; within a row columns 0 to 3, right 3 to 0), each
    // tile landing on the cell its steps lead to, empty or of the same value.
    static MoveReplay Replay(const NumberMap& map, const NumberMap& moved, int direction);

    // The two cells of a new game's tiles. Easy: one value v and three indices a, b, c (c drawn
    // again until it differs from b); v < 0.5 puts them in row a, else in column a. Medium and
    // Hard: a, b, c, d, c drawn again until it differs from a and d until it differs from b:
    // cells (a, b) and (c, d). No cells for any other difficulty.
    static std::vector<Cell> GetGameStartCell(hub::GameDifficulty difficulty, RandomDraw& random);
    // The values of the starting tiles: 2 and 4 in Hard, else 2 and 2.
    static std::pair<int, int> GetGameStartValues(hub::GameDifficulty difficulty);

    // The next tile: 4 when a draw is below p (0.25 while `largest` is at most 127, 0.5 from 128),
    // else 2, on the cell GetNextCell picks. Nothing when no cell is empty.
    static std::optional<std::pair<Cell, int>> GetNextNumber(hub::GameDifficulty difficulty,
                                                             const std::vector<Cell>& emptyCells, int largest,
                                                             RandomDraw& random);
    // Easy: an edge cell when one is empty, else any. Medium and Hard: an inner cell with
    // probability 0.3 and 0.6 when one is empty, otherwise an edge cell when one is empty, else
    // any. Other difficulties: any. Uniform picks keep the cells' order; no cell (kNoCell) for an
    // empty list.
    static Cell GetNextCell(hub::GameDifficulty difficulty, const std::vector<Cell>& emptyCells, RandomDraw& random);

    // The empty cells, row by row from row 0, column 0 first.
    static std::vector<Cell> GetEmptyCells(const NumberMap& map);
    // The largest value on the board.
    static int GetLargest(const NumberMap& map);

    // No tile can move or merge.
    static bool GetGameFinished(const NumberMap& map);
    // An orthogonal neighbour on the board is empty or holds `value`.
    static bool CheckCanMove(const NumberMap& map, int value, int row, int column);

    // The day, week and all-time bests of `difficulty` raised to the last final score (the score
    // dialog's step at the end of a game).
    static void UpdateScore(hub::GameDifficulty difficulty);
    // The three bests raised to `score` where it is strictly higher.
    static void RefreshScore(hub::GameDifficulty difficulty, int score);
};

}  // namespace games::game2048
