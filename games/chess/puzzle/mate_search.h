#pragma once
// Forced mates under the puzzles' own rules. The player (internal white) moves first; the
// defender (internal black) answers with any legal move. The player wins when a move of theirs
// leaves the defender without a legal move and its king attacked; a move that leaves the defender
// without a move and not attacked (stalemate) loses, and so does a defender reply after the
// player's last allowed move, or one that leaves the player without a move. The defender must
// have a king (a puzzle without one is never solved).
//
// Two questions are asked of a position:
// - ForcesMate: some way of playing mates within n player moves against every defence, the player
//   choosing each move after seeing the reply (mate in n).
// - A hint line: one fixed list of player moves that mates within n against every defence, each
//   move legal wherever the defence has led. The puzzles' hints are such lists: they are shown
//   step by step and compared with the player's moves only, whatever the defender replied.

#include "games/chess/puzzle/puzzle_position.h"
#include "games/chess/rules/chess_board.h"

#include <optional>
#include <string>
#include <vector>

namespace games::chess {

// Whether the player forces mate within `moves` player moves (none for 0 or less).
bool ForcesMate(const ChessBoard& board, int moves);

// The player's first moves after which mate within `moves` is forced, in the order the pieces and
// their targets are walked.
std::vector<PuzzleMove> MatingFirstMoves(const ChessBoard& board, int moves);

// A hint line of exactly `moves` player moves that mates against every defence, the first found
// trying the player's moves in walking order; nullopt when none exists. Every move but the last
// leaves the defender some reply in at least one defence (the line is needed to its end).
std::optional<std::vector<PuzzleMove>> FindHintLine(const ChessBoard& board, int moves);

// Why `line` is no hint line that mates within its length against every defence, naming the
// defence that beats it; nullopt when it is one. A move is right when it is legal where the
// defence has led and the line still mates in the moves left; a line that mates before its end in
// some defence is fine there.
std::optional<std::string> CheckHintLine(const ChessBoard& board, const std::vector<PuzzleMove>& line);

}  // namespace games::chess
