/*
 * Decides which steps and jumps are legal on a given map without changing it. Two routes carry the
 * rules: the CheckCanMove with a target tests one named move, while Targets lists the moves of a
 * piece, and the any-move, capture and side tests are built on that list. A rule changed in one
 * route must be changed in the other, or a listed target could be refused.
 */
#include "games/board/checkers/checkers_helper.h"

#include <cstdlib>

namespace games::checkers {

std::vector<int> CheckersHelper::RowDirections(const Piece& piece) {
    if (piece.king) return {1, -1};
    return {piece.red ? 1 : -1};
}

std::vector<Point> CheckersHelper::Directions(const Piece& piece) {
    std::vector<Point> out;
    for (const int d : {1, -1}) {
        if (!piece.king && d != (piece.red ? 1 : -1)) continue;
        out.push_back({d, -1});
        out.push_back({d, 1});
    }
    return out;
}

bool CheckersHelper::CheckCanMove(const Map& map, Point from, Point to) {
    const std::optional<Piece> piece = At(map, from);
    if (!piece || !IsOnBoard(to)) return false;
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    // Equal row and column distances mean a diagonal: from (2, 2), the cell (4, 4) gives 2 and 2
    // and goes on, while (4, 3) gives 2 and 1 and is refused. The limit of 2 leaves a step or a
    // single jump.
    if (std::abs(dx) != std::abs(dy) || dx == 0 || std::abs(dx) > 2 || At(map, to)) return false;
    const int d = dx > 0 ? 1 : -1;
    if (!piece->king && d != (piece->red ? 1 : -1)) return false;
    if (std::abs(dx) == 1) return true;
    const std::optional<Piece> jumped = At(map, GetEatChess(from, to));
    return jumped && jumped->red != piece->red;
}

std::vector<Point> CheckersHelper::Targets(const Map& map, Point from) {
    std::vector<Point> out;
    const std::optional<Piece> piece = At(map, from);
    if (!piece) return out;
    for (const Point dir : Directions(*piece)) {
        const Point next{from.x + dir.x, from.y + dir.y};
        if (!IsOnBoard(next)) continue;
        const std::optional<Piece> there = At(map, next);
        if (!there) {
            out.push_back(next);
            continue;
        }
        // A taken neighbour can only be jumped, so a piece of the same side, the board's edge or a
        // second piece behind it closes this direction.
        const Point beyond{next.x + dir.x, next.y + dir.y};
        if (there->red != piece->red && IsOnBoard(beyond) && !At(map, beyond)) out.push_back(beyond);
    }
    return out;
}

std::vector<Point> CheckersHelper::EatTargets(const Map& map, Point from) {
    std::vector<Point> out;
    for (const Point to : Targets(map, from)) {
        // A step changes the row by 1 and a jump by 2, so the row distance alone picks out the
        // captures.
        if (std::abs(to.x - from.x) == 2) out.push_back(to);
    }
    return out;
}

bool CheckersHelper::CheckCanMove(const Map& map, Point from) { return !Targets(map, from).empty(); }

bool CheckersHelper::CheckCanEatChess(const Map& map, Point from) { return !EatTargets(map, from).empty(); }

bool CheckersHelper::SideCanMove(const Map& map, bool red) {
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            const std::optional<Piece>& piece = map[x][y];
            if (piece && piece->red == red && CheckCanMove(map, {x, y})) return true;
        }
    }
    return false;
}

Point CheckersHelper::GetEatChess(Point from, Point to) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    // From (5, 2) to (3, 4), dx is -2 and dy is 2, so the halves lead to (4, 3). The diagonal is
    // not tested here; the caller passes a step or a jump.
    if (std::abs(dx) == 1) return kNoPoint;
    return {from.x + dx / 2, from.y + dy / 2};
}

int CheckersHelper::Count(const Map& map, bool red) {
    int n = 0;
    for (const auto& row : map) {
        for (const auto& cell : row) {
            if (cell && cell->red == red) ++n;
        }
    }
    return n;
}

}  // namespace games::checkers
