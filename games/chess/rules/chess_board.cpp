/*
 * Keeps two views of the position in step: m_Grid with piece ids and m_Codes with kind and side
 * for the attack tests. After construction both change only through SetChessman, which AddPiece,
 * Move and Undo use. Pieces stay in the list when taken, so Undo can put one back by its id alone.
 */
#include "games/chess/rules/chess_board.h"

#include <algorithm>

namespace games::chess {

ChessBoard::ChessBoard(int sizeX, int sizeY, ChessGameType type)
    : m_SizeX(std::clamp(sizeX, 1, kMaxSize)), m_SizeY(std::clamp(sizeY, 1, kMaxSize)), m_GameType(type) {
    m_Grid.fill(static_cast<std::int8_t>(kNoPiece));
    // Cells beyond a smaller board stay walls too: on a 6 x 6 board a walk stops at column 6.
    m_Codes.fill(kWallCode);
    for (int x = 0; x < m_SizeX; ++x) {
        for (int y = 0; y < m_SizeY; ++y) m_Codes[static_cast<std::size_t>(PaddedIndex(x, y))] = 0;
    }
}

void ChessBoard::SetPlayable(int x, int y) {
    if (Inside(x, y)) m_Playable |= std::uint64_t{1} << Index(x, y);
}

void ChessBoard::SetAllPlayable() {
    for (int x = 0; x < m_SizeX; ++x) {
        for (int y = 0; y < m_SizeY; ++y) SetPlayable(x, y);
    }
}

std::optional<PieceId> ChessBoard::AddPiece(ChessType type, bool isWhite, int x, int y) {
    if (!Inside(x, y) || m_PieceCount >= kMaxPieces) return std::nullopt;
    const PieceId id = m_PieceCount++;
    Chessman& piece = Piece(id);
    piece = Chessman{};
    piece.type = type;
    piece.isWhite = isWhite;
    piece.currentX = x;
    piece.currentY = y;
    // Comes after the kind and side are set, since SetChessman reads them for the code.
    SetChessman(id, x, y);
    if (type == ChessType::King) (isWhite ? m_WhiteKing : m_BlackKing) = id;
    return id;
}

void ChessBoard::SetChessman(PieceId id, int x, int y) {
    if (!Inside(x, y)) return;
    m_Grid[Index(x, y)] = static_cast<std::int8_t>(id);
    // kNoPiece names no entry of the piece list, so it must not reach Piece.
    const std::uint8_t code = id == kNoPiece ? 0 : PieceCode(Piece(id).type, Piece(id).isWhite);
    m_Codes[static_cast<std::size_t>(PaddedIndex(x, y))] = code;
}

BoardMove ChessBoard::Move(PieceId id, int x, int y) {
    Chessman& piece = Piece(id);
    BoardMove move;
    move.piece = id;
    move.from = {piece.currentX, piece.currentY};
    move.to = {x, y};
    move.wasMoved = piece.isMoved;
    // Read before the grid changes below, which overwrite the target's reference. The taken piece
    // keeps its own coordinates.
    move.captured = At(x, y);
    move.enPassantBefore = m_EnPassant;

    m_EnPassant = kNoCell;
    if (piece.type == ChessType::Pawn) {
        if (move.from.y == 1 && y == 3) m_EnPassant = {x, 2};
        else if (move.from.y == 6 && y == 4) m_EnPassant = {x, 5};
    }
    SetChessman(kNoPiece, move.from.x, move.from.y);
    SetChessman(id, x, y);
    piece.currentX = x;
    piece.currentY = y;
    piece.isMoved = true;
    return move;
}

void ChessBoard::Undo(const BoardMove& move) {
    Chessman& piece = Piece(move.piece);
    m_EnPassant = move.enPassantBefore;
    piece.isMoved = move.wasMoved;
    piece.currentX = move.from.x;
    piece.currentY = move.from.y;
    // The piece returns to its cell first, then the target gets back what it held; with nothing
    // captured, kNoPiece empties it.
    SetChessman(move.piece, move.from.x, move.from.y);
    SetChessman(move.captured, move.to.x, move.to.y);
}

}  // namespace games::chess
