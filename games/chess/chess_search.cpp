/*
 * Picks a move by trying each one on a private copy of the board. Begin must come first: it fills
 * the copy and the shuffled piece list that Search walks. AlphaBeta pairs every Move with an Undo
 * of the same depth, so board and history are back where they started when it returns.
 */
#include "games/chess/chess_search.h"

#include "framework/util/log.h"
#include "games/chess/rules/chess_rules.h"

#include <algorithm>

namespace games::chess {

void ChessSearch::Begin(const ChessBoard& live, RandomDraw& shuffle) {
    m_Board = live;
    m_History.clear();
    m_Active.clear();
    for (int x = 0; x < m_Board.SizeX(); ++x) {
        for (int y = 0; y < m_Board.SizeY(); ++y) {
            const PieceId id = m_Board.At(x, y);
            if (id != kNoPiece) m_Active.push_back(id);
        }
    }
    shuffle.Shuffle(m_Active);
}

SearchResult ChessSearch::Search(bool forWhite) {
    m_ForWhite = forWhite;
    m_MaxDepth = kMaxDepth;
    m_Best = SearchResult{};
    const int value = AlphaBeta(1, true, INT_MIN, INT_MAX);
    m_Best.winningValue = value;
    // The root's best starts at INT_MIN and any scored move raises it, so INT_MIN left over means
    // that no legal move was found.
    m_Best.found = value != INT_MIN;
    return m_Best;
}

int ChessSearch::StaticEvaluationFunction() const {
    int sum = 0;
    for (const PieceId id : m_Active) {
        const Chessman& piece = m_Board.Piece(id);
        sum += piece.isWhite == m_ForWhite ? piece.value() : -piece.value();
    }
    return sum;
}

int ChessSearch::AlphaBeta(int depth, bool isMax, int alpha, int beta) {
    const int value = StaticEvaluationFunction();
    if (depth == 0) return value;
    const std::vector<PieceId> pieces = m_Active;  // captures and undos during the walk leave it be
    if (isMax && pieces.empty()) return INT_MIN;
    const bool side = isMax ? m_ForWhite : !m_ForWhite;
    int best = isMax ? INT_MIN : INT_MAX;
    bool cut = false;
    for (const PieceId id : pieces) {
        if (cut) break;
        if (m_Board.Piece(id).isWhite != side) continue;
        const MoveGrid moves = PossibleMoves(m_Board, id);
        moves.ForEach([&](int x, int y) {
            // This return leaves only the current callback, so the flag is tested again for each
            // remaining target and once more in the outer loop.
            if (cut) return;
            Move(id, x, y, depth);
            const int a = AlphaBeta(depth - 1, !isMax, alpha, beta);
            Undo(depth);
            if (isMax) {
                if (a > best) {
                    best = a;
                    // The root runs at depth 1, which equals 2 - 1, so root moves are the ones
                    // recorded. From even material a quiet move scores 0 and taking a rook 50; a
                    // second rook capture is not greater than 50 and leaves the first in place.
                    if (depth == m_MaxDepth - 1) {
                        m_Best.piece = id;
                        m_Best.moveX = x;
                        m_Best.moveY = y;
                    }
                }
                alpha = std::max(alpha, best);
            } else {
                best = std::min(best, a);
                beta = std::min(beta, best);
            }
            if (alpha >= beta) cut = true;
        });
    }
    return best;
}

void ChessSearch::Move(PieceId piece, int x, int y, int depth) {
    const BoardMove move = m_Board.Move(piece, x, y);
    if (move.captured != kNoPiece) std::erase(m_Active, move.captured);
    m_History.push_back({move, depth});
}

void ChessSearch::Undo(int depth) {
    if (m_History.empty()) return;
    const State state = m_History.back();
    m_History.pop_back();
    if (state.depth != depth) {
        fw::Log::i("Depth not matched!!!", fw::LogFlag::Normal);
        return;
    }
    m_Board.Undo(state.move);
    // The piece returns at the end of the list, not at its old position. The material sum does not
    // depend on order, and the loop in AlphaBeta runs over its own copy.
    if (state.move.captured != kNoPiece) m_Active.push_back(state.move.captured);
}

}  // namespace games::chess
