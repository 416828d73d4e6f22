#pragma once
// The move rules of chess on a ChessBoard: each piece's legal targets, the attack test and the
// exposure test. They cover ordinary moves and captures, the pawn's double step (full games only)
// and the en passant capture onto the board's en passant square. Castling and promotion are not
// piece moves: the board controller adds them; a pawn on its last row simply has no moves.
//
// Every answer reads the board as it is at the call and leaves it unchanged. A side without a king
// never has a move refused for exposure.

#include "games/chess/rules/chess_board.h"
#include "games/chess/rules/move_grid.h"

namespace games::chess {

// The legal targets of the piece: every cell it may move to on this board without leaving its
// own king attacked.
MoveGrid PossibleMoves(const ChessBoard& board, PieceId id);

// PossibleMoves for several pieces of one side while the board stays as it is (a search walking
// a side's pieces): the same answers, with the attack test of the side's king made once. The
// board must outlive it and not change while it is used.
class SideMoves {
public:
    SideMoves(const ChessBoard& board, bool white) : m_Board(board), m_White(white) {}

    // `id` names a piece of this side.
    MoveGrid PossibleMoves(PieceId id) const;
    // Whether the side's king is attacked now; false without a king.
    bool KingAttacked() const;

private:
    const ChessBoard& m_Board;
    bool m_White;
    mutable signed char m_KingAttacked = -1;  // -1 until asked
};

// Whether a piece of the other side attacks the piece's cell.
bool InDanger(const ChessBoard& board, PieceId id);
// Whether a piece of the other side than `isWhite` attacks (x, y), the grid as it stands (the
// castling conditions ask this for cells the king passes); false off the board. Attack lines run
// over every cell of the board, playable or not.
bool InDangerAt(const ChessBoard& board, int x, int y, bool isWhite);

// Whether (x, y) lies inside the board and holds a knight of the other side than the piece.
bool KnightThreat(const ChessBoard& board, PieceId id, int x, int y);

// Whether moving the piece to (x, y) would leave its own side's king attacked: the test is made
// as if the piece stood on (x, y), its own cell were empty and whatever stood on (x, y) were gone.
// False when its side has no king, and for a cell off the board.
bool KingInDanger(const ChessBoard& board, PieceId id, int x, int y);

}  // namespace games::chess
