#pragma once
// The computer opponent's search: one move deep, by material. It works on a copy of the live
// board (so the live position never changes): the pieces are listed column by column (x from 0,
// y from 0 within it), the list is shuffled, and every legal move of the searched side is made
// on the copy, scored by the material left and taken back. The first move reaching the best
// score wins, in the order shuffled pieces, then targets x-major. Kings count 900, queens 90,
// rooks 50, bishops and knights 30, pawns 10; a piece counts for the searched side or against
// it. With the root at depth 1 the replies are never looked at, so the most valuable capture is
// taken even when the capturing piece is lost on the reply.
//
// No en passant capture, castling or promotion arises: the live board's en passant square stays
// closed in games, kings' moves do not include castling, and a pawn on its last row counts as a
// pawn.

#include "games/chess/rules/chess_board.h"
#include "games/common/random_draw.h"

#include <climits>
#include <vector>

namespace games::chess {

struct SearchResult {
    bool found = false;  // a legal move exists; otherwise the side cannot move
    PieceId piece = kNoPiece;
    int moveX = -1;
    int moveY = -1;
    int winningValue = INT_MIN;
};

class ChessSearch {
public:
    static constexpr int kMaxDepth = 2;

    // A new working copy of `live` with its piece list shuffled by `shuffle`, and an empty
    // history.
    void Begin(const ChessBoard& live, RandomDraw& shuffle);
    // The best move for the side (white: internal white) on the working copy.
    SearchResult Search(bool forWhite);

    // The parts of the search, on the working copy.
    int AlphaBeta(int depth, bool isMax, int alpha, int beta);
    // The searched side's material minus the other side's, over the working piece list.
    int StaticEvaluationFunction() const;
    // Makes the move and records it with its depth.
    void Move(PieceId piece, int x, int y, int depth);
    // Takes back the last move when it was made at `depth`; otherwise logs "Depth not matched!!!"
    // and drops it without taking anything back.
    void Undo(int depth);

    const ChessBoard& Board() const { return m_Board; }
    const std::vector<PieceId>& ActiveChessmans() const { return m_Active; }

private:
    struct State {
        BoardMove move;
        int depth = 0;
    };

    ChessBoard m_Board;
    std::vector<PieceId> m_Active;
    std::vector<State> m_History;
    bool m_ForWhite = false;
    int m_MaxDepth = kMaxDepth;
    SearchResult m_Best;
};

}  // namespace games::chess
