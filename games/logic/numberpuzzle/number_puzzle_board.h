#pragma once
// NumberPuzzleBoard: the shuffles of the sliding number puzzle. Arrangements here are in reading
// order (the top row first, each row from the left) with 0 for the blank; the goal is 1 to n² - 1
// in that order with the blank last, in the bottom-right corner.
//
// A shuffle is a Fisher-Yates shuffle of 0 .. n² - 1 (for m from n² down to 2, j = Range(0, m),
// swap items j and m - 1), repeated on a fresh array until the parity test passes; every draw
// comes from the RandomDraw given for the call.

#include <span>
#include <vector>

#include "games/common/random_draw.h"
#include "hub/game_difficulty.h"

namespace games::numberpuzzle {

using Puzzle = std::vector<std::vector<int>>;  // rows, the top row first

class NumberPuzzleBoard {
public:
    // The edge of the board: Easy 3, Medium 4, Hard 5, any other difficulty 3.
    static int EdgeCount(hub::GameDifficulty difficulty);

    // A solvable n × n arrangement of 0 .. n² - 1 (0 the blank), rows from the top.
    static Puzzle GenerateSolvablePuzzle(int n, RandomDraw& random);
    // The grid with its 0 replaced by n² (rows from the top, as given).
    static Puzzle GetPuzzle(Puzzle grid);
    // GetPuzzle(GenerateSolvablePuzzle(n)).
    static Puzzle GenerateNumberPuzzle(int n, RandomDraw& random);

    // The Fisher-Yates shuffle above; fewer than two items stay as they are.
    static void Shuffle(std::span<int> items, RandomDraw& random);
    // Whether the slides can bring `array` (reading order, 0 the blank) to the goal: with the
    // inversions counted over the numbered tiles, an even count for odd n, and for even n an even
    // count plus the blank's row from the top plus one.
    static bool IsSolvable(std::span<const int> array, int n);
};

}  // namespace games::numberpuzzle
