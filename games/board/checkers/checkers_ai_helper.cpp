/*
 * Picks blue's turn by filtering the pieces that have a target, drawing one of them and then one
 * of its targets. If the drawn move is a jump, a recursive search on copies of the board adds the
 * further landings. The caller's map is left as it was by the choice; MoveChess alone writes to
 * the map it is given.
 */
#include "games/board/checkers/checkers_ai_helper.h"

#include <cstdlib>

#include "games/board/checkers/checkers_helper.h"

namespace games::checkers {

template <class Targets>
std::vector<Point> CheckersAIHelper::PickPieceAndTarget(const Map& map, Targets targets, RandomDraw& random) {
    // `targets` is asked twice for the drawn piece, so it must answer the same for the same map
    // and cell. A piece gets into the list only with at least one target, which keeps the second
    // draw's range from being empty.
    std::vector<Point> pieces;
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            const auto& piece = map[x][y];
            if (piece && !piece->red && !targets(map, Point{x, y}).empty()) pieces.push_back({x, y});
        }
    }
    if (pieces.empty()) return {};
    const Point from = pieces[static_cast<std::size_t>(random.Range(0, static_cast<int>(pieces.size())))];
    const std::vector<Point> to = targets(map, from);
    return {from, to[static_cast<std::size_t>(random.Range(0, static_cast<int>(to.size())))]};
}

std::vector<Point> CheckersAIHelper::GetRandomMovePoints(const Map& map, RandomDraw& random) {
    return PickPieceAndTarget(map, &CheckersHelper::Targets, random);
}

std::vector<Point> CheckersAIHelper::GetRandomEatChessPoints(const Map& map, RandomDraw& random) {
    return PickPieceAndTarget(map, &CheckersHelper::EatTargets, random);
}

std::vector<Point> CheckersAIHelper::GetRandomToKingPoints(const Map& map, RandomDraw& random) {
    return PickPieceAndTarget(map, &GetChessToKingPoints, random);
}

std::vector<Point> CheckersAIHelper::GetChessToKingPoints(const Map& map, Point from) {
    const std::optional<Piece> piece = At(map, from);
    if (!piece || piece->king) return {};
    // Red advances towards row 7 and blue towards row 0. A blue man on (1, 0) has (0, -1) and (0,
    // 1) to look at; the first is off the board, so at most (0, 1) is returned.
    const int row = piece->red ? kBoardSize - 2 : 1;
    const int last = piece->red ? kBoardSize - 1 : 0;
    if (from.x != row) return {};
    std::vector<Point> out;
    for (const int dy : {-1, 1}) {
        const Point to{last, from.y + dy};
        if (IsOnBoard(to) && !At(map, to)) out.push_back(to);
    }
    return out;
}

void CheckersAIHelper::MoveChess(Map& map, Point from, Point to) {
    // A copy of the piece, so clearing its cell below does not lose it. Legality is not checked
    // here: whatever stands on `to` is overwritten.
    std::optional<Piece> piece = At(map, from);
    if (!piece || !IsOnBoard(to)) return;
    map[from.x][from.y].reset();
    if (std::abs(to.x - from.x) == 2) {
        const Point eaten = CheckersHelper::GetEatChess(from, to);
        map[eaten.x][eaten.y].reset();
    }
    if (CheckersHelper::IsCrownRow(piece->red, to)) piece->king = true;
    map[to.x][to.y] = piece;
}

std::vector<Point> CheckersAIHelper::GetChessEatPoints(const Map& map, Point from, Point to, bool isMax,
                                                       RandomDraw& random) {
    Map copy = map;
    MoveChess(copy, from, to);
    return GetChessEatPoints(copy, to, isMax, random);
}

std::vector<Point> CheckersAIHelper::GetChessEatPoints(const Map& map, Point from, bool isMax, RandomDraw& random) {
    // Each jump takes a piece off the branch's board, so the recursion ends when the piece has
    // nothing left to capture.
    const std::vector<Point> landings = CheckersHelper::EatTargets(map, from);
    if (landings.empty()) return {};
    std::vector<std::vector<Point>> chains;
    for (const Point landing : landings) {
        // Each branch on its own copy, from the same position and rank.
        Map branch = map;
        MoveChess(branch, from, landing);
        std::vector<Point> chain{landing};
        const std::vector<Point> rest = GetChessEatPoints(branch, landing, isMax, random);
        chain.insert(chain.end(), rest.begin(), rest.end());
        chains.push_back(std::move(chain));
    }
    // Each branch already brings back a longest continuation of its own, so comparing the first
    // landings is enough: lengths 1, 3 and 3 leave the two chains of 3. Without isMax the draw is
    // uniform over the first landings, not over all complete chains.
    if (isMax) {
        std::size_t longest = 0;
        for (const auto& chain : chains) longest = std::max(longest, chain.size());
        std::erase_if(chains, [longest](const std::vector<Point>& chain) { return chain.size() < longest; });
    }
    return chains[static_cast<std::size_t>(random.Range(0, static_cast<int>(chains.size())))];
}

std::vector<Point> CheckersAIHelper::GetBotMoveChess(const Map& map, bool capturesFirst, bool isMax, RandomDraw& random) {
    if (capturesFirst) {
        std::vector<Point> move = GetRandomEatChessPoints(map, random);
        if (!move.empty()) {
            const std::vector<Point> rest = GetChessEatPoints(map, move[0], move[1], isMax, random);
            move.insert(move.end(), rest.begin(), rest.end());
            return move;
        }
        move = GetRandomToKingPoints(map, random);
        if (!move.empty()) return move;
    }
    std::vector<Point> move = GetRandomMovePoints(map, random);
    // The plain draw can also hit a jump, told by the two rows it covers, and the chain must then
    // be played on. With capturesFirst set, a possible capture has already returned above.
    if (move.size() == 2 && std::abs(move[1].x - move[0].x) == 2) {
        const std::vector<Point> rest = GetChessEatPoints(map, move[0], move[1], false, random);
        move.insert(move.end(), rest.begin(), rest.end());
    }
    return move;
}

std::vector<Point> CheckersAIHelper::GetBotMoveChess(const Map& map, hub::GameDifficulty difficulty, RandomDraw& random) {
    switch (difficulty) {
    case hub::GameDifficulty::Medium: return GetBotMoveChess(map, true, false, random);
    case hub::GameDifficulty::Hard: return GetBotMoveChess(map, true, true, random);
    default: return GetBotMoveChess(map, false, false, random);
    }
}

}  // namespace games::checkers
