#pragma once
// NumberPuzzleGame: one sliding number puzzle as a value, an n × n arrangement of the numbers 1 to
// n² with n² the blank. Cells are (x, y): x the row counted from the bottom (0 = bottom row, as
// the square grid places its rows), y the column from the left. The home cell of number k is
// x = n - 1 - (k - 1) / n, y = (k - 1) mod n: 1 to n fill the top row, the blank's home is the
// bottom-right cell.
//
// A tap on a cell in the blank's row or column slides the run of tiles between it and the blank
// one cell towards the blank; the blank takes the tapped cell. Directions:
//   0  the run lies right of the blank and moves left   (y - 1)
//   1  the run lies left of the blank and moves right   (y + 1)
//   2  the run lies below the blank and moves up        (x + 1)
//   3  the run lies above the blank and moves down      (x - 1)
// A tap on the blank, off its row and column, or off the board slides nothing.

#include <optional>
#include <string>
#include <vector>

#include "games/common/random_draw.h"
#include "games/logic/numberpuzzle/number_puzzle_board.h"
#include "games/logic/numberpuzzle/number_puzzle_data.h"
#include "hub/base/grid_cell.h"

namespace games::numberpuzzle {

using Cell = hub::GridCell;

struct Slide {
    // The cells of the sliding tiles before the slide, top row first, each row from the left.
    std::vector<Cell> run;
    int direction = 0;
};

class NumberPuzzleGame {
public:
    // The solved 3 × 3 board.
    NumberPuzzleGame() : NumberPuzzleGame(Solved(3)) {}

    // Every number on its home cell.
    static NumberPuzzleGame Solved(int n);
    // A shuffled, solvable board (NumberPuzzleBoard::GenerateNumberPuzzle): the cell (x, y) takes
    // the number in the puzzle's row n - 1 - x, column y.
    static NumberPuzzleGame New(int n, RandomDraw& random);
    // The board of `puzzle` (rows from the top, the blank as n²); the caller checks the shape.
    static NumberPuzzleGame FromPuzzle(const Puzzle& puzzle);
    // A saved board of edge n, or nullopt with the fault in `error` (when given): a count other than
    // n, data that is not n × n, no permutation of 1 .. n², or an arrangement no slides can solve.
    static std::optional<NumberPuzzleGame> FromData(const NumberPuzzleData& data, int n, std::string* error = nullptr);
    // The saved form: count n, data[x][y] for x and y from 0.
    NumberPuzzleData ToData() const;

    static Cell Home(int number, int n);
    // The cell one step from `cell` in `direction`.
    static Cell Moved(Cell cell, int direction);

    int Edge() const { return static_cast<int>(m_Cells.size()); }
    int BlankNumber() const { return Edge() * Edge(); }
    // The number on a cell of the board (0 off the board).
    int At(Cell cell) const;
    Cell Blank() const;
    bool OnBoard(Cell cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < Edge() && cell.y < Edge(); }

    // The slide a tap on `tapped` makes, without making it; nullopt when it slides nothing.
    std::optional<Slide> RunAt(Cell tapped) const;
    // Makes the slide of a tap on `tapped` and returns it; nullopt (nothing changed) as above.
    std::optional<Slide> Tap(Cell tapped);
    // Every number, the blank included, stands on its home cell.
    bool IsWin() const;

    bool operator==(const NumberPuzzleGame&) const = default;

private:
    explicit NumberPuzzleGame(std::vector<std::vector<int>> cells) : m_Cells(std::move(cells)) {}

    std::vector<std::vector<int>> m_Cells;  // [x][y]
};

}  // namespace games::numberpuzzle
