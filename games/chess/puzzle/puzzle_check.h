#pragma once
// Whether a puzzle level is sound: the level checks of every chess level, then the puzzle's own
// rules. Its line of hint moves must win against every defence, since the computer may answer with
// any legal move: each hint move legal wherever the defence has led, the last one mating at the
// latest, and no line of fewer moves forcing mate (the level mates in exactly MoveCount).

#include "games/chess/chess_game_data.h"

#include <optional>
#include <string>

namespace games::chess {

// The puzzles' longest line: the hint's take-back undoes at most three moves.
inline constexpr int kMaxPuzzleMoves = 3;

// Why the level is no sound puzzle, or nullopt when it is one. Beyond CheckChessGameData: MoveCount
// in 1..kMaxPuzzleMoves with exactly MoveCount hint moves, the defender's king not attacked at the
// start, the hint line mating against every defence, and no mate in fewer moves.
std::optional<std::string> CheckPuzzleLevel(const ChessGameData& level);

}  // namespace games::chess
