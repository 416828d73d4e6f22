#pragma once
// A chess puzzle's position as its level lays it out, and the moves of its solution. The player's
// pieces (level colour equal to IsPlayerWhite) are internal white and move first; the defender's
// are internal black. The board is Size + 1 by Size + 1 with the level's playable cells, game type
// Endgame (no double step; castling, en passant and promotion never happen in a puzzle).

#include "games/chess/chess_game_data.h"
#include "games/chess/rules/chess_board.h"

#include <string>
#include <vector>

namespace games::chess {

// One move of a side: the piece on `from` goes to `to`.
struct PuzzleMove {
    Cell from;
    Cell to;

    friend bool operator==(const PuzzleMove&, const PuzzleMove&) = default;
};

// "e2e4": the two squares' names.
std::string MoveText(const PuzzleMove& move);
// The moves' texts joined by spaces; "the start" for none.
std::string LineText(const std::vector<PuzzleMove>& moves);

// The level's position, pieces added in list order. The level must keep 7.105's constraints
// (CheckChessGameData): a piece off the board is left out.
ChessBoard PuzzleBoard(const ChessGameData& level);

// The level's hint moves as moves.
std::vector<PuzzleMove> HintLine(const ChessGameData& level);

// Whether the puzzle plays the same under standard chess, so that an outside chess engine can
// judge it: a full 8 x 8 board without holes, both kings, and no pawn that could make a double
// step (a player pawn on row 1, a defender pawn on row 6), stand on a back row, or promote within
// the level's moves (a player pawn within MoveCount rows of row 7, a defender pawn within
// MoveCount rows of row 0).
bool PlaysAsStandardChess(const ChessGameData& level);

// The position in FEN, internal white as white and to move, rank = row + 1, no castling and no en
// passant: "<placement> w - - 0 1".
std::string PuzzleFen(const ChessBoard& board);

}  // namespace games::chess
