/*
 * Builds the save record of a running game and tells whether a record can be restored. The writer
 * copies the pieces as they stand, keeps the cells marked Checkmate, and forms the captures and
 * last move from the restored ones and then this game's history. The check goes through pieces,
 * marked cells, captures and last move, and returns the first problem it meets.
 */
#include "games/chess/save_chess_data.h"

#include "games/chess/board_item_type.h"
#include "games/chess/rules/chessman.h"

#include <algorithm>
#include <array>

namespace games::chess {
namespace {

BoardItem ItemOf(int x, int y) {
    BoardItem item;
    item.x = x;
    item.y = y;
    return item;
}

bool InTable(int x, int y) { return x >= 0 && x < 8 && y >= 0 && y < 8; }
bool InTable(const BoardItem& cell) { return InTable(cell.x, cell.y); }
bool IsType(int type) { return type >= 0 && type < kChessTypeCount; }

}  // namespace

SaveChessData MakeSaveChessData(const SaveSource& source, bool useHint, bool isPlayerWhite) {
    SaveChessData record;
    record.hint = useHint;
    record.IsPlayerWhite = isPlayerWhite;

    for (PieceId id : source.pieces) {
        const Chessman& piece = source.board.Piece(id);
        ChessPiecesData data;
        data.ChessPiecesState.UserPiecesState = static_cast<int>(piece.piecesState);
        data.ChessPiecesState.bingMoveTawo = piece.isMovedTwoSteps;
        data.PiecesPos = ItemOf(piece.currentX, piece.currentY);
        data.ChessType = static_cast<int>(piece.type);
        data.IsWhite = piece.isWhite;
        data.IsMove = piece.isMoved;
        record.ChessPiecesData.push_back(data);
    }
    for (const ChessBoardData& cell : source.cells) {
        if (cell.m_BoardItemType == static_cast<int>(BoardItemType::Checkmate)) record.ChessBoardDatas.push_back(cell);
    }

    std::span<const ChessHistoricalRecord> history = source.history;
    // Only the view is shortened, which drops an unanswered player move from both the capture loop
    // and the last move. A history of player, computer, player keeps its first two records.
    if (!history.empty() && !history.back().ChessState.IsAiMove) history = history.first(history.size() - 1);

    CapturePiece& captures = record.CapturePieceData;
    // The restored captures are the base to which the loop appends. The restored last move stands
    // too, unless a record is left in the shortened history to replace it.
    captures = source.restored;
    for (const ChessHistoricalRecord& move : history) {
        if (move.ChessState.MoveBoard || move.NewItem == kNoPiece) continue;
        // A captured piece keeps its entry in the board's list, so its side and type can still be
        // read here although it has left the grid.
        const Chessman& taken = source.board.Piece(move.NewItem);
        (taken.isWhite ? captures.white : captures.black).push_back(static_cast<int>(taken.type));
    }
    if (!history.empty()) {
        const ChessHistoricalRecord& last = history.back();
        captures.m_MovePos = MovePos{last.StartPos.x, last.StartPos.y, last.EndPos.x, last.EndPos.y};
    }
    return record;
}

std::optional<std::string> CheckSaveChessData(const SaveChessData& record) {
    std::array<bool, 64> taken{};
    for (const ChessPiecesData& piece : record.ChessPiecesData) {
        if (!InTable(piece.PiecesPos)) return "a piece stands outside the board";
        if (!IsType(piece.ChessType)) return "a piece has type " + std::to_string(piece.ChessType);
        // Each cell has its own flag, with (4, 0) at 32 and (7, 7) at 63. The range test above
        // must come first, or a bad cell would index outside the array.
        bool& cell = taken[static_cast<std::size_t>(piece.PiecesPos.x * 8 + piece.PiecesPos.y)];
        if (cell) return "two pieces stand on one cell";
        cell = true;
    }
    for (const ChessBoardData& cell : record.ChessBoardDatas) {
        if (!InTable(cell.BoardPos)) return "a marked cell is outside the board";
    }
    const CapturePiece& captures = record.CapturePieceData;
    // Empty lists pass, as all_of is true for an empty range.
    if (!std::all_of(captures.white.begin(), captures.white.end(), IsType) ||
        !std::all_of(captures.black.begin(), captures.black.end(), IsType)) {
        return "a captured piece has no type";
    }
    const std::optional<MovePos>& move = captures.m_MovePos;
    // A record without a last move passes; otherwise both of its ends must lie in the table.
    if (move && (!InTable(move->Old_x, move->Old_y) || !InTable(move->Pos_x, move->Pos_y))) {
        return "the last move leaves the board";
    }
    return std::nullopt;
}

}  // namespace games::chess
