#pragma once
// CheckersAIHelper: the computer's choice of a whole turn for blue, as a move list [from, to, then
// one landing cell per further jump of the same piece]. Every choice is uniform through the given
// draw: a piece first, among the qualifying blue pieces in board order (row 0 to 7, column 0 to 7),
// then one of its targets.
//
// Easy plays a random legal move of a random piece. Medium and Hard capture when they can (a random
// first capture), else crown a man from row 1, else play as Easy. A first jump is followed by the
// chain search on a copy of the board: Easy and Medium take any complete chain, Hard one of the
// longest. Each branch of the search starts from the same position and rank; a man crowned by a
// jump goes on as a king. The lookahead boards are plain copies of the map.

#include <vector>

#include "games/board/checkers/checkers_map.h"
#include "games/common/random_draw.h"
#include "hub/game_difficulty.h"

namespace games::checkers {

class CheckersAIHelper {
public:
    CheckersAIHelper() = delete;

    // Blue's turn on `map`; empty when blue has no legal move.
    static std::vector<Point> GetBotMoveChess(const Map& map, hub::GameDifficulty difficulty, RandomDraw& random);

    // [from, to]: a random legal move of a random blue piece, or empty.
    static std::vector<Point> GetRandomMovePoints(const Map& map, RandomDraw& random);
    // [from, first landing cell]: a random first capture of a random blue piece, or empty.
    static std::vector<Point> GetRandomEatChessPoints(const Map& map, RandomDraw& random);
    // [from, to]: a random crowning step of a random blue man on row 1, or empty.
    static std::vector<Point> GetRandomToKingPoints(const Map& map, RandomDraw& random);
    // The empty crowning cells of a man one row from its last row; empty for any other piece.
    static std::vector<Point> GetChessToKingPoints(const Map& map, Point from);
    // The lookahead move: a step or a jump (the jumped piece removed), then crowning.
    static void MoveChess(Map& map, Point from, Point to);
    // The further landing cells after the piece on `from` lands its first jump on `to`.
    static std::vector<Point> GetChessEatPoints(const Map& map, Point from, Point to, bool isMax, RandomDraw& random);
    // A chain of further landing cells for the piece on `from` (empty when it cannot capture).
    static std::vector<Point> GetChessEatPoints(const Map& map, Point from, bool isMax, RandomDraw& random);

private:
    static std::vector<Point> GetBotMoveChess(const Map& map, bool capturesFirst, bool isMax, RandomDraw& random);
    // One of the pieces in board order that `targets` gives targets to, then one of its targets.
    template <class Targets>
    static std::vector<Point> PickPieceAndTarget(const Map& map, Targets targets, RandomDraw& random);
};

}  // namespace games::checkers
