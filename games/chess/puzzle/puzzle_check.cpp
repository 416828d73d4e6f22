/*
 * Runs the cheap checks on the level's data before the searches on its board and returns the first
 * fault found, so a later check can rely on the earlier ones.
 */
#include "games/chess/puzzle/puzzle_check.h"

#include "games/chess/puzzle/mate_search.h"
#include "games/chess/puzzle/puzzle_position.h"

namespace games::chess {

std::optional<std::string> CheckPuzzleLevel(const ChessGameData& level) {
    if (auto fault = CheckChessGameData(level, ChessGameType::Endgame)) return fault;
    if (level.MoveCount > kMaxPuzzleMoves) return "MoveCount " + std::to_string(level.MoveCount) + " is above 3";
    if (static_cast<int>(level.HintMoves.size()) != level.MoveCount) {
        return std::to_string(level.HintMoves.size()) + " hint moves for MoveCount " + std::to_string(level.MoveCount);
    }
    const ChessBoard board = PuzzleBoard(level);
    if (auto fault = CheckHintLine(board, HintLine(level))) return fault;
    // For MoveCount 1 this asks for mate within 0 moves, which is false, so only longer puzzles
    // can fail here.
    if (ForcesMate(board, level.MoveCount - 1)) {
        return "the player mates in fewer than " + std::to_string(level.MoveCount) + " moves";
    }
    return std::nullopt;
}

}  // namespace games::chess
