/*
 * Builds a random full grid by backtracking, then clears random cells of it until the rest has
 * exactly one solution. GeneratePuzzle moves the solution source into a temporary SudokuGenerator
 * and hands the filled grid to GeneratePuzzleFrom, so it can run once per creator, while
 * GeneratePuzzleFrom needs only the clearing source and can be repeated. RemoveNumbers then works
 * on _puzzle and takes the digits back from _board after each rejected attempt.
 */
#include "games/logic/sudoku/sudoku_generator.h"

#include <utility>

#include "games/common/seeded_random_draw.h"
#include "games/logic/sudoku/sudoku_helper.h"

namespace games::sudoku {

SudokuGenerator::SudokuGenerator(std::unique_ptr<RandomDraw> random) : _random(std::move(random)) {}

// The cell's own value is compared too, so the cell must still be 0 when a digit is tried. For row
// 7, top is 7 / 3 * 3 = 6, which gives box rows 6 to 8.
bool SudokuGenerator::IsValid(int row, int column, int number) const {
    for (int i = 0; i < kSize; ++i) {
        if (_board[row][i] == number || _board[i][column] == number) return false;
    }
    const int top = row / kBox * kBox;
    const int left = column / kBox * kBox;
    for (int r = top; r < top + kBox; ++r) {
        for (int c = left; c < left + kBox; ++c) {
            if (_board[r][c] == number) return false;
        }
    }
    return true;
}

std::array<int, kSize> SudokuGenerator::GetShuffledNumbers() {
    std::array<int, kSize> numbers{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The last pass can only swap item 8 with itself, but its Range call belongs to the sequence
    // that a seed repeats.
    for (int i = 0; i < kSize; ++i) std::swap(numbers[i], numbers[_random->Range(i, kSize)]);
    return numbers;
}

// Each call settles one cell, the first empty one, and leaves the rest to the recursion; finding
// no empty cell means the grid is complete.
bool SudokuGenerator::FillBoard() {
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            if (_board[row][column] != 0) continue;
            for (int number : GetShuffledNumbers()) {
                if (!IsValid(row, column, number)) continue;
                _board[row][column] = number;
                if (FillBoard()) return true;
                _board[row][column] = 0;
            }
            // The cell holds 0 again here, so the caller gets the grid back as it passed it and
            // can try its next digit.
            return false;
        }
    }
    return true;
}

const Grid& SudokuGenerator::GenerateFullBoard() {
    FillBoard();
    return _board;
}

SudokuPuzzleCreator::SudokuPuzzleCreator(std::uint64_t solutionSeed, std::uint64_t clearingSeed)
    : SudokuPuzzleCreator(std::make_unique<SeededRandomDraw>(solutionSeed), std::make_unique<SeededRandomDraw>(clearingSeed)) {}

SudokuPuzzleCreator::SudokuPuzzleCreator(std::unique_ptr<RandomDraw> solutionRandom, std::unique_ptr<RandomDraw> clearingRandom)
    : _solutionRandom(std::move(solutionRandom)), _random(std::move(clearingRandom)) {}

void SudokuPuzzleCreator::GeneratePuzzle(int emptyCells) {
    SudokuGenerator generator(std::move(_solutionRandom));
    GeneratePuzzleFrom(generator.GenerateFullBoard(), emptyCells);
}

void SudokuPuzzleCreator::GeneratePuzzleFrom(const Grid& solution, int emptyCells) {
    _empty = emptyCells;
    _board = solution;
    _puzzle = solution;
    // One computation serves all attempts, since they all clear the same solution.
    _swaps = TwoDigitSwaps(solution);
    RemoveNumbers(_empty);
}

void SudokuPuzzleCreator::RemoveNumbers(int emptyCells) {
    _attempts = 0;
    // Only an accepted puzzle ends the loop, so the count must be attainable: an empty cell in
    // every row alone takes 9.
    for (;;) {
        ++_attempts;
        int cleared = 0;
        CellSet empty;
        // A cell drawn twice costs budget but does not count as cleared. When the budget runs out
        // first, the attempt is judged with the fewer cells it has.
        for (int budget = kDrawBudget; cleared < emptyCells && budget > 0; --budget) {
            const int row = _random->Range(0, kSize);
            const int column = _random->Range(0, kSize);
            if (_puzzle[row][column] != 0) {
                _puzzle[row][column] = 0;
                empty.set(static_cast<std::size_t>(row * kSize + column));
                ++cleared;
            }
        }
        bool swappable = false;
        for (const CellSet& swap : _swaps) {
            // True only when the whole group is empty: with a swap of bits 0, 3, 9 and 12 and only
            // 0, 3 and 9 cleared, the intersection lacks 12 and the attempt goes on.
            if ((swap & empty) == swap) {
                swappable = true;
                break;
            }
        }
        if (!swappable && CheckCanUsePuzzle(_puzzle, _board)) return;
        _puzzle = _board;
    }
}

bool SudokuPuzzleCreator::CheckInputNumber(const Grid& puzzle) { return SudokuHelper::GetInputNumbers(puzzle).size() == kSize; }

bool SudokuPuzzleCreator::CheckCanUsePuzzle(const Grid& puzzle, const Grid& solution) {
    std::array<int, kSize> rows{}, columns{}, boxes{};
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            if (puzzle[r][c] != 0) continue;
            ++rows[r];
            ++columns[c];
            ++boxes[BoxOf(r, c)];
        }
    }
    // These counts are cheap, so they come before the solution search.
    for (const auto* counts : {&rows, &columns, &boxes}) {
        for (int n : *counts) {
            if (n < 1 || n > kSize - 1) return false;
        }
    }
    return CheckInputNumber(puzzle) && HasOnlySolution(puzzle, solution);
}

}  // namespace games::sudoku
