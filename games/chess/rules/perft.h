#pragma once
// Perft: the number of move sequences of a given length from a position, counted with the piece
// rules and the search's make and undo moves (ChessBoard::Move), the sides taking turns. Known
// counts of standard positions check the move generator, and the count per first move locates a
// difference.
//
// En passant, two ways:
// - Closed: the en passant square stays closed, as in the game itself, whose board controller
//   works through the pawns' two-step flags instead; no en passant capture arises.
// - Open: the square opens as ChessBoard::Move opens it, and a pawn that moves onto it also takes
//   the pawn it passed. The counts are the published ones wherever no castling or promotion (no
//   piece moves) and no en passant capture that uncovers the capturer's own king can arise: the
//   exposure test leaves the passed pawn on its cell, so such a capture counts as legal.

#include "games/chess/rules/chess_board.h"

#include <cstdint>
#include <vector>

namespace games::chess {

enum class PerftEnPassant { Closed, Open };

// Leaf count at `depth` (1 or more) with `whiteToMove` moving first; depth 0 counts 1.
std::uint64_t Perft(ChessBoard board, bool whiteToMove, int depth, PerftEnPassant enPassant);

struct PerftLine {
    Cell from;
    Cell to;
    std::uint64_t nodes = 0;  // leaves below this first move at the whole depth
};

// The count of each first move, in the order the pieces and their targets are walked (pieces by
// id, targets x-major).
std::vector<PerftLine> PerftDivide(ChessBoard board, bool whiteToMove, int depth, PerftEnPassant enPassant);

}  // namespace games::chess
