/*
 * Turns a level's data into what the rules and searches work on, and positions and moves into
 * text. Level colours become sides here: a piece of the player's colour is internal white whatever
 * IsPlayerWhite says, so the code behind it needs no case for a player holding black.
 */
#include "games/chess/puzzle/puzzle_position.h"

#include "games/chess/rules/fen.h"

#include <algorithm>
#include <array>

namespace games::chess {

std::string MoveText(const PuzzleMove& move) { return SquareName(move.from) + SquareName(move.to); }

std::string LineText(const std::vector<PuzzleMove>& moves) {
    if (moves.empty()) return "the start";
    std::string text;
    for (const PuzzleMove& move : moves) {
        if (!text.empty()) text += ' ';
        text += MoveText(move);
    }
    return text;
}

ChessBoard PuzzleBoard(const ChessGameData& level) {
    ChessBoard board(level.Size.x + 1, level.Size.y + 1, ChessGameType::Endgame);
    for (const BoardItem& cell : level.Board) board.SetPlayable(cell.x, cell.y);
    for (const PiecesItem& piece : level.Pieces) {
        // Needs the playable cells set by the loop above; a piece on a hole is left out like one
        // off the board.
        if (!board.CheckBordState(piece.Pos.x, piece.Pos.y)) continue;
        board.AddPiece(static_cast<ChessType>(piece.Type), piece.IsWhite == level.IsPlayerWhite, piece.Pos.x,
                       piece.Pos.y);
    }
    return board;
}

std::vector<PuzzleMove> HintLine(const ChessGameData& level) {
    std::vector<PuzzleMove> line;
    for (const HintMovesItem& hint : level.HintMoves) {
        line.push_back({{hint.Start.x, hint.Start.y}, {hint.End.x, hint.End.y}});
    }
    return line;
}

bool PlaysAsStandardChess(const ChessGameData& level) {
    if (level.Size.x != 7 || level.Size.y != 7) return false;
    // Flags rather than a count, so a cell listed twice cannot make up for a missing one.
    std::array<bool, 64> listed{};
    for (const BoardItem& cell : level.Board) {
        if (cell.x >= 0 && cell.x < 8 && cell.y >= 0 && cell.y < 8) listed[static_cast<std::size_t>(cell.x * 8 + cell.y)] = true;
    }
    if (std::find(listed.begin(), listed.end(), false) != listed.end()) return false;
    int kings[2] = {0, 0};  // defender, player
    for (const PiecesItem& piece : level.Pieces) {
        const bool player = piece.IsWhite == level.IsPlayerWhite;
        const int y = piece.Pos.y;
        if (piece.Type == static_cast<int>(ChessType::King)) ++kings[player ? 1 : 0];
        if (piece.Type != static_cast<int>(ChessType::Pawn)) continue;
        // The test below would let a player pawn on row 0 pass, and a defender pawn on row 7.
        if (y == 0 || y == 7) return false;
        // With MoveCount 3 a player pawn on row 4 fails (7 - 4 = 3 steps to promote) and one on
        // row 3 passes; for the defender row 3 fails and row 4 passes.
        if (player ? y == 1 || 7 - y <= level.MoveCount : y == 6 || y <= level.MoveCount) return false;
    }
    return kings[0] == 1 && kings[1] == 1;
}

std::string PuzzleFen(const ChessBoard& board) { return FenPlacement(board) + " w - - 0 1"; }

}  // namespace games::chess
