/*
 * Keeps one sliding puzzle as a grid of numbers and applies taps to it. Rows are stored from the
 * bottom, while the generator and the parity test work from the top, so the code flips rows on the
 * way in and for the test. RunAt works out which tiles a tap would move, and Tap calls it before
 * changing anything. The blank's position is not stored but searched for each time, so the grid is
 * the only state to keep right.
 */
#include "games/logic/numberpuzzle/number_puzzle_game.h"

#include <algorithm>
#include <cstddef>

namespace games::numberpuzzle {
namespace {

std::size_t U(int i) { return static_cast<std::size_t>(i); }

}  // namespace

// For n = 3, number 5 gives x = 2 - 4 / 3 = 1 and y = 4 % 3 = 1, the centre; the blank, 9, gives x
// = 0 and y = 2.
Cell NumberPuzzleGame::Home(int number, int n) { return {n - 1 - (number - 1) / n, (number - 1) % n}; }

// The result may lie off the board, as no bounds are tested here, and any direction other than 0,
// 1 or 2 counts as 3.
Cell NumberPuzzleGame::Moved(Cell cell, int direction) {
    switch (direction) {
    case 0: return {cell.x, cell.y - 1};
    case 1: return {cell.x, cell.y + 1};
    case 2: return {cell.x + 1, cell.y};
    default: return {cell.x - 1, cell.y};
    }
}

NumberPuzzleGame NumberPuzzleGame::Solved(int n) {
    n = std::max(n, 1);
    std::vector<std::vector<int>> cells(U(n), std::vector<int>(U(n)));
    for (int k = 1; k <= n * n; ++k) {
        const Cell home = Home(k, n);
        cells[U(home.x)][U(home.y)] = k;
    }
    return NumberPuzzleGame(std::move(cells));
}

NumberPuzzleGame NumberPuzzleGame::FromPuzzle(const Puzzle& puzzle) {
    const int n = static_cast<int>(puzzle.size());
    std::vector<std::vector<int>> cells(U(n), std::vector<int>(U(n)));
    for (int x = 0; x < n; ++x) {
        // For n = 3 the puzzle's row 0, its top row, lands in x = 2.
        for (int y = 0; y < n; ++y) cells[U(x)][U(y)] = puzzle[U(n - 1 - x)][U(y)];
    }
    return NumberPuzzleGame(std::move(cells));
}

NumberPuzzleGame NumberPuzzleGame::New(int n, RandomDraw& random) {
    return FromPuzzle(NumberPuzzleBoard::GenerateNumberPuzzle(n, random));
}

std::optional<NumberPuzzleGame> NumberPuzzleGame::FromData(const NumberPuzzleData& data, int n, std::string* error) {
    const auto fail = [error](std::string why) -> std::optional<NumberPuzzleGame> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const std::string size = std::to_string(n) + " x " + std::to_string(n);
    if (data.count != n) return fail("its size is " + std::to_string(data.count) + ", not " + std::to_string(n));
    if (data.data.size() != U(n)) return fail("it has " + std::to_string(data.data.size()) + " rows, not " + std::to_string(n));
    for (const auto& row : data.data) {
        if (row.size() != U(n)) return fail("a row has " + std::to_string(row.size()) + " cells, not " + std::to_string(n));
    }
    // One slot more than n² lets a number index its own slot. The range tests come first in the
    // condition below, so the lookup stays in bounds. As the shape is already known to give n²
    // cells, numbers in range without a repeat must be a full permutation.
    std::vector<bool> seen(U(n * n) + 1, false);
    for (const auto& row : data.data) {
        for (const int number : row) {
            if (number < 1 || number > n * n || seen[U(number)]) {
                return fail("its numbers are not 1 to " + std::to_string(n * n) + " once each");
            }
            seen[U(number)] = true;
        }
    }
    // Reading order, the top row first, with 0 for the blank.
    std::vector<int> array;
    // IsSolvable reads from the top with 0 as the blank, so the rows are walked from the highest x
    // down and n² becomes 0.
    for (int x = n - 1; x >= 0; --x) {
        for (const int number : data.data[U(x)]) array.push_back(number == n * n ? 0 : number);
    }
    if (!NumberPuzzleBoard::IsSolvable(array, n)) return fail("no slides can solve its " + size + " arrangement");
    return NumberPuzzleGame(data.data);
}

NumberPuzzleData NumberPuzzleGame::ToData() const { return {Edge(), m_Cells}; }

int NumberPuzzleGame::At(Cell cell) const { return OnBoard(cell) ? m_Cells[U(cell.x)][U(cell.y)] : 0; }

Cell NumberPuzzleGame::Blank() const {
    for (int x = 0; x < Edge(); ++x) {
        for (int y = 0; y < Edge(); ++y) {
            if (m_Cells[U(x)][U(y)] == BlankNumber()) return {x, y};
        }
    }
    return hub::kNoCell;
}

std::optional<Slide> NumberPuzzleGame::RunAt(Cell tapped) const {
    if (!OnBoard(tapped)) return std::nullopt;
    const Cell blank = Blank();
    Slide slide;
    // A tap on the blank itself also enters here; its range then starts one past its end, so the
    // run stays empty and the result is nullopt.
    if (tapped.x == blank.x) {
        // Along the row, from the left.
        const bool left = tapped.y < blank.y;
        slide.direction = left ? 1 : 0;
        // With the blank at y = 2 and a tap at y = 0, the direction is 1 and the run covers y = 0
        // and 1; the blank's own cell is left out.
        const int from = left ? tapped.y : blank.y + 1, to = left ? blank.y - 1 : tapped.y;
        for (int y = from; y <= to; ++y) slide.run.push_back({blank.x, y});
    } else if (tapped.y == blank.y) {
        // Along the column, the top row first.
        const bool below = tapped.x < blank.x;
        slide.direction = below ? 2 : 3;
        const int top = below ? blank.x - 1 : tapped.x, bottom = below ? tapped.x : blank.x + 1;
        // With the blank at x = 0 and a tap at x = 2, the direction is 3 and the run lists x = 2,
        // then 1.
        for (int x = top; x >= bottom; --x) slide.run.push_back({x, blank.y});
    }
    if (slide.run.empty()) return std::nullopt;
    return slide;
}

std::optional<Slide> NumberPuzzleGame::Tap(Cell tapped) {
    std::optional<Slide> slide = RunAt(tapped);
    if (!slide) return std::nullopt;
    // Walk from the blank back to the tapped cell, pulling each tile one cell on.
    const int back = slide->direction ^ 1;  // 0 <-> 1, 2 <-> 3
    Cell to = Blank();
    // Starting at the blank means each cell is overwritten only after its number has been copied
    // on. A row 7 8 9 with 9 the blank, tapped at 7, becomes 7 8 8, then 7 7 8, and the line after
    // the loop makes it 9 7 8. The walk ends because RunAt has shown that the tapped cell shares
    // the blank's row or column.
    while (to != tapped) {
        const Cell from = Moved(to, back);
        m_Cells[U(to.x)][U(to.y)] = m_Cells[U(from.x)][U(from.y)];
        to = from;
    }
    m_Cells[U(tapped.x)][U(tapped.y)] = BlankNumber();
    return slide;
}

bool NumberPuzzleGame::IsWin() const {
    for (int x = 0; x < Edge(); ++x) {
        for (int y = 0; y < Edge(); ++y) {
            const Cell home = Home(m_Cells[U(x)][U(y)], Edge());
            if (home.x != x || home.y != y) return false;
        }
    }
    return true;
}

}  // namespace games::numberpuzzle
