/*
 * Produces the starting arrangement of a sliding puzzle. A flat list is shuffled and tested for
 * parity until one passes, then cut into rows, and last its blank is renumbered from 0 to n². The
 * parity test needs the blank as 0, so the renumbering has to come after it.
 */
#include "games/logic/numberpuzzle/number_puzzle_board.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

#include "hub/constants.h"

namespace games::numberpuzzle {

int NumberPuzzleBoard::EdgeCount(hub::GameDifficulty difficulty) {
    switch (difficulty) {
    case hub::GameDifficulty::Medium: return hub::Constants::NumberPuzzleDifficultyMedium;
    case hub::GameDifficulty::Hard: return hub::Constants::NumberPuzzleDifficultyHard;
    default: return hub::Constants::NumberPuzzleDifficultyEasy;
    }
}

void NumberPuzzleBoard::Shuffle(std::span<int> items, RandomDraw& random) {
    // Each round settles the item at m - 1 and leaves the first m - 1 for later rounds; j has to
    // stay below m.
    for (std::size_t m = items.size(); m >= 2; --m) {
        const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(m)));
        std::swap(items[j], items[m - 1]);
    }
}

bool NumberPuzzleBoard::IsSolvable(std::span<const int> array, int n) {
    long inversions = 0;
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (array[i] == 0) continue;
        for (std::size_t j = i + 1; j < array.size(); ++j) {
            if (array[j] != 0 && array[j] < array[i]) ++inversions;
        }
    }
    // For odd n a vertical slide passes an even number of tiles, so the parity of the inversions
    // never changes. For even n it flips, but so does the blank's row. With n = 2, 1 2 3 0 gives 0
    // + 1 + 1 = 2 and passes; 2 1 3 0 gives 3 and fails.
    if (n % 2 == 1) return inversions % 2 == 0;
    const auto blank = std::find(array.begin(), array.end(), 0);
    const long row = static_cast<long>(blank - array.begin()) / n;
    return (inversions + row + 1) % 2 == 0;
}

Puzzle NumberPuzzleBoard::GenerateSolvablePuzzle(int n, RandomDraw& random) {
    // An edge of zero or less becomes a 1 × 1 board holding just the blank.
    const auto side = static_cast<std::size_t>(std::max(n, 1));
    std::vector<int> array(side * side);
    do {
        std::iota(array.begin(), array.end(), 0);
        Shuffle(array, random);
    } while (!IsSolvable(array, static_cast<int>(side)));
    Puzzle grid(side, std::vector<int>(side));
    for (std::size_t i = 0; i < array.size(); ++i) grid[i / side][i % side] = array[i];
    return grid;
}

Puzzle NumberPuzzleBoard::GetPuzzle(Puzzle grid) {
    const int blank = static_cast<int>(grid.size() * grid.size());
    for (auto& row : grid) std::replace(row.begin(), row.end(), 0, blank);
    return grid;
}

Puzzle NumberPuzzleBoard::GenerateNumberPuzzle(int n, RandomDraw& random) {
    return GetPuzzle(GenerateSolvablePuzzle(n, random));
}

}  // namespace games::numberpuzzle
