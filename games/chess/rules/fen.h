#pragma once
// Positions written in the piece-placement field of FEN ("rnbqkbnr/pppppppp/8/..."), for perft
// positions and test boards: ranks from 8 down to 1, files a to h; upper case is white. White is
// internal white, file a is column 0 and rank 1 is row 0. The board is 8 x 8, every cell
// playable; pieces are added rank 1 first, file a first within a rank. Anything after the
// placement (side to move, castling...) is ignored.

#include "games/chess/rules/chess_board.h"

#include <optional>
#include <string>
#include <string_view>

namespace games::chess {

inline constexpr std::string_view kStartPlacement = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// The board, or nullopt when the text is not a placement of exactly eight ranks of eight cells.
std::optional<ChessBoard> BoardFromFen(std::string_view fen, ChessGameType type = ChessGameType::Match);

// The placement of the board's 8 x 8 grid (cells beyond its size are empty).
std::string FenPlacement(const ChessBoard& board);

// The square's name in algebraic notation ("e2" for (4, 1)).
std::string SquareName(Cell cell);

}  // namespace games::chess
