#pragma once
// One move of the move history, kept in memory while a game runs. Pieces are named by their
// PieceId on the chess state's board (captured pieces keep their entry there, so a record can
// always name them).

#include "games/chess/chess_game_data.h"
#include "games/chess/rules/chessman.h"

namespace games::chess {

struct ChessStateMode {
    bool MoveBoard = false;    // nothing was captured (castling counts as such)
    bool IsAiMove = false;     // the computer made it
    bool KingAndRook = false;  // castling
    bool Promotion = false;    // the pawn was promoted (set once the new piece stands)
    bool MoveState = false;    // the moved piece's isMoved before the move, which undo restores
    bool IsMoveTwo = false;    // the player's en passant capture
};

struct ChessHistoricalRecord {
    ChessStateMode ChessState;
    PieceId OldiItem = kNoPiece;  // the piece that moved; for castling the king
    PieceId NewItem = kNoPiece;   // the piece captured (en passant: the passed pawn); castling: the rook
    BoardItem StartPos;           // the moved piece's cells before and after
    BoardItem EndPos;
    PieceId PromotionItem = kNoPiece;  // the piece that replaced a promoted pawn
};

}  // namespace games::chess
