#pragma once
// SudokuGenerator fills a complete solution by randomised backtracking; SudokuPuzzleCreator clears
// cells of one solution until the puzzle passes its checks. Both draw from a source of their own,
// so a generation can run on a pool thread and still repeat from its seeds.
//
// The fill scans the cells row by row for the first empty one and tries the digits 1 to 9 in a
// freshly shuffled order (for i from 0 to 8 swap items i and Range(i, 9)), writing a digit that
// the row, column and box lack and going on; a dead end writes 0 back and tries the next digit.
//
// The clearing keeps one solution through all its attempts: an attempt draws a row, then a
// column, clears the cell when it still holds a digit, and stops at the asked count or after
// 10,000 draws; a puzzle that fails the checks is refilled from the solution and the next attempt
// starts. The checks, in order: every row, column and box has 1 to 8 empty cells; every digit is
// given at least once and missing at least once; the puzzle has exactly one solution (no
// grid but the solution solves it). Before the search for another solution an attempt is held
// against the solution's two-digit swaps (TwoDigitSwaps): one cleared whole is a second solution
// at once, which settles most rejected attempts of the hard counts without a search.

#include <cstdint>
#include <memory>

#include "games/common/random_draw.h"
#include "games/logic/sudoku/sudoku_grid.h"

namespace games::sudoku {

class SudokuGenerator {
public:
    explicit SudokuGenerator(std::unique_ptr<RandomDraw> random);

    // Fills every empty cell; true when the grid is complete (always, from an empty grid).
    bool FillBoard();
    const Grid& GenerateFullBoard();
    const Grid& GetBoard() const { return _board; }

    // No digit of `number` in the row, the column or the box of the cell.
    bool IsValid(int row, int column, int number) const;

private:
    std::array<int, kSize> GetShuffledNumbers();

    Grid _board{};
    std::unique_ptr<RandomDraw> _random;
};

class SudokuPuzzleCreator {
public:
    static constexpr int kDrawBudget = 10000;

    // `solutionSeed` feeds the generator's source, `clearingSeed` the creator's own.
    SudokuPuzzleCreator(std::uint64_t solutionSeed, std::uint64_t clearingSeed);
    // Tests hand in both sources.
    SudokuPuzzleCreator(std::unique_ptr<RandomDraw> solutionRandom, std::unique_ptr<RandomDraw> clearingRandom);

    // A new solution and a puzzle of it with `emptyCells` cleared cells.
    void GeneratePuzzle(int emptyCells);
    // A puzzle of the given solution.
    void GeneratePuzzleFrom(const Grid& solution, int emptyCells);

    const Grid& Board() const { return _board; }
    const Grid& Puzzle() const { return _puzzle; }
    // The attempts the last puzzle took (1 when the first was accepted).
    int Attempts() const { return _attempts; }

    // The checks of an attempt on `puzzle` of `solution` (in the order above).
    static bool CheckCanUsePuzzle(const Grid& puzzle, const Grid& solution);
    // Every digit is given at least once and missing at least once.
    static bool CheckInputNumber(const Grid& puzzle);

private:
    void RemoveNumbers(int emptyCells);

    Grid _puzzle{};
    Grid _board{};
    std::vector<CellSet> _swaps;
    std::unique_ptr<RandomDraw> _solutionRandom;
    std::unique_ptr<RandomDraw> _random;
    int _empty = 0;
    int _attempts = 0;
};

}  // namespace games::sudoku
