#pragma once
// A chess position as a value: the grid of piece references, the pieces, the two kings, the en
// passant square, the playable cells, the size and the game type. The rules (chess_rules.h) read
// it; the chess state holds the live one and the computer's search works on copies, so a copy is a
// complete, independent position whose PieceIds name the same pieces as the original's.
//
// The grid is at most 8 x 8: SizeX columns by SizeY rows, cells (x, y) with 0 <= x < SizeX and
// 0 <= y < SizeY. A cell that is not playable never holds a piece and is never a target, but the
// attack lines cross it as an empty cell.

#include "games/chess/rules/chessman.h"

#include <array>
#include <cstdint>
#include <optional>

namespace games::chess {

// The kind of chess game, as the chess state stores it.
enum class ChessGameType : std::uint8_t {
    Endgame = 0,  // a puzzle: no double steps
    Match = 1,    // a full game against the computer or a friend
};

struct Cell {
    int x = -1;
    int y = -1;

    friend bool operator==(const Cell&, const Cell&) = default;
};
// No cell: the en passant square when none is open.
inline constexpr Cell kNoCell{-1, -1};

// A piece's kind and side in one byte: 0 for none, else 1 + kind, plus kWhiteCode for white;
// kWallCode for a cell off the board.
inline constexpr std::uint8_t kWhiteCode = 8;
inline constexpr std::uint8_t kWallCode = 0xFF;
constexpr std::uint8_t PieceCode(ChessType type, bool isWhite) {
    return static_cast<std::uint8_t>(1 + static_cast<int>(type) + (isWhite ? kWhiteCode : 0));
}

// One move made by ChessBoard::Move, with what Undo needs to take it back.
struct BoardMove {
    PieceId piece = kNoPiece;
    Cell from;
    Cell to;
    bool wasMoved = false;  // the piece's isMoved before the move
    PieceId captured = kNoPiece;  // the piece taken on `to`, if any
    Cell enPassantBefore = kNoCell;
};

class ChessBoard {
public:
    static constexpr int kMaxSize = 8;
    // Pieces ever added to one board, promotions included (a full game holds 32).
    static constexpr int kMaxPieces = 120;

    // An empty board; sizes are clamped to 1..8. No cell is playable yet.
    explicit ChessBoard(int sizeX = kMaxSize, int sizeY = kMaxSize, ChessGameType type = ChessGameType::Match);

    int SizeX() const { return m_SizeX; }
    int SizeY() const { return m_SizeY; }
    bool Inside(int x, int y) const { return x >= 0 && x < m_SizeX && y >= 0 && y < m_SizeY; }

    ChessGameType GameType() const { return m_GameType; }
    void SetGameType(ChessGameType type) { m_GameType = type; }

    // Whether (x, y) is a playable cell; false outside the board.
    bool CheckBordState(int x, int y) const {
        return Inside(x, y) && (m_Playable >> Index(x, y) & 1u) != 0;
    }
    // Makes (x, y) playable; a cell outside the board is ignored.
    void SetPlayable(int x, int y);
    void SetAllPlayable();

    // Adds a piece of that kind and side on (x, y), replacing any reference the cell held (as a
    // promotion replaces its pawn). A king becomes its side's king reference. Nothing is added
    // (nullopt) for a cell outside the board or when the piece list is full.
    std::optional<PieceId> AddPiece(ChessType type, bool isWhite, int x, int y);
    int PieceCount() const { return m_PieceCount; }
    // `id` must name an added piece (0 <= id < PieceCount()).
    const Chessman& Piece(PieceId id) const { return m_Pieces[static_cast<std::size_t>(id)]; }
    Chessman& Piece(PieceId id) { return m_Pieces[static_cast<std::size_t>(id)]; }
    // Whether the piece stands on the grid at its own cell (captured and replaced pieces do not).
    bool OnBoard(PieceId id) const { return At(Piece(id).currentX, Piece(id).currentY) == id; }

    // The piece referenced by cell (x, y); kNoPiece for an empty cell or one outside the board.
    PieceId At(int x, int y) const { return Inside(x, y) ? m_Grid[Index(x, y)] : kNoPiece; }
    // The kind and side of the piece on (x, y) in one byte (PieceCode), 0 for an empty cell or one
    // outside the board.
    std::uint8_t CodeAt(int x, int y) const { return Inside(x, y) ? m_Codes[PaddedIndex(x, y)] : 0; }
    // The codes as the attack test walks them: a square of kPaddedSide cells on a side holding the
    // 8 x 8 grid with a border two cells wide, every cell off the board kWallCode, so that walks
    // and jumps from a cell of the board need no bounds checks.
    static constexpr int kPaddedSide = kMaxSize + 4;
    static constexpr int PaddedIndex(int x, int y) { return (x + 2) * kPaddedSide + (y + 2); }
    std::uint8_t CodeAtIndex(int index) const { return m_Codes[static_cast<std::size_t>(index)]; }
    // Sets the grid's reference of (x, y) (kNoPiece empties it); the piece's own cell is not
    // changed. A cell outside the board is ignored.
    void SetChessman(PieceId id, int x, int y);

    PieceId WhiteKing() const { return m_WhiteKing; }
    PieceId BlackKing() const { return m_BlackKing; }
    PieceId King(bool white) const { return white ? m_WhiteKing : m_BlackKing; }

    // The cell a pawn passed over in its double step, onto which an enemy pawn may capture;
    // kNoCell when none.
    Cell EnPassant() const { return m_EnPassant; }
    void SetEnPassant(Cell cell) { m_EnPassant = cell; }

    // The computer search's move on a working board: a piece on the target is taken off the
    // grid; the en passant square is cleared, then opened behind a pawn that went from row 1 to
    // row 3 or from row 6 to row 4; the piece moves with its coordinates and is marked moved. No
    // en passant capture, castling or promotion happens here.
    BoardMove Move(PieceId id, int x, int y);
    // Takes back the last move made with Move (moves are undone in reverse order).
    void Undo(const BoardMove& move);

    friend bool operator==(const ChessBoard&, const ChessBoard&) = default;

private:
    static int Index(int x, int y) { return x * kMaxSize + y; }

    std::array<std::int8_t, kMaxSize * kMaxSize> m_Grid{};
    std::array<std::uint8_t, kPaddedSide * kPaddedSide> m_Codes{};  // PieceCode by PaddedIndex
    std::array<Chessman, kMaxPieces> m_Pieces{};
    int m_PieceCount = 0;
    std::uint64_t m_Playable = 0;
    int m_SizeX = kMaxSize;
    int m_SizeY = kMaxSize;
    ChessGameType m_GameType = ChessGameType::Match;
    PieceId m_WhiteKing = kNoPiece;
    PieceId m_BlackKing = kNoPiece;
    Cell m_EnPassant = kNoCell;
};

}  // namespace games::chess
