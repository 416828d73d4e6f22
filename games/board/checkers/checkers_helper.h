#pragma once
// CheckersHelper: the move rules of checkers as pure functions of a map. Captures are never
// compulsory; men step and jump forwards only, kings one cell (or a two-cell jump) either way; a
// jump takes the other side's piece half-way. Points off the board count as blocked and are never
// read.

#include <vector>

#include "games/board/checkers/checkers_map.h"

namespace games::checkers {

class CheckersHelper {
public:
    CheckersHelper() = delete;

    // The row directions a piece may move in: its forward row, or both for a king.
    static std::vector<int> RowDirections(const Piece& piece);
    // The (row, column) direction pairs a piece probes, in the fixed order (+1, -1), (+1, +1),
    // (-1, -1), (-1, +1), keeping those of its row directions.
    static std::vector<Point> Directions(const Piece& piece);

    // Whether the piece on `from` may move to `to`: a step to an empty diagonal neighbour or a
    // jump over the other side's piece to the empty cell beyond, in one of its row directions.
    static bool CheckCanMove(const Map& map, Point from, Point to);
    // Whether the piece on `from` has any legal move.
    static bool CheckCanMove(const Map& map, Point from);
    // Whether the piece on `from` has a capture.
    static bool CheckCanEatChess(const Map& map, Point from);
    // Whether the side has a legal move anywhere.
    static bool SideCanMove(const Map& map, bool red);
    // The cell half-way to a jump's target; kNoPoint for a step.
    static Point GetEatChess(Point from, Point to);
    // The legal targets of the piece on `from`, direction by direction: the empty neighbour, or
    // the cell beyond a piece of the other side when that is empty.
    static std::vector<Point> Targets(const Map& map, Point from);
    // The landing cells of the piece's captures.
    static std::vector<Point> EatTargets(const Map& map, Point from);
    // Whether a man of that side on `p` is crowned there.
    static bool IsCrownRow(bool red, Point p) { return p.x == (red ? kBoardSize - 1 : 0); }
    // Counts the pieces of each side.
    static int Count(const Map& map, bool red);
};

}  // namespace games::checkers
