#pragma once
// One chess piece as a value: its kind, internal side, cell and flags. Pieces live in their
// board's piece list for the whole game (a captured piece leaves the grid but keeps its entry), so
// a PieceId names one piece for as long as the board lives, and in every copy of it.
//
// Sides are internal: white is the player's side in puzzles and against the computer and the
// first mover between friends; its home row is row 0 and its pawns advance toward higher rows.

#include <cstdint>

namespace games::chess {

// Piece kinds, numbered as the level and save files store them.
enum class ChessType : std::uint8_t { King = 0, Pawn = 1, Knight = 2, Bishop = 3, Rook = 4, Queen = 5 };
inline constexpr int kChessTypeCount = 6;

// Which of the chess state's king and rook references a piece was registered as; every other
// piece is None. Set once, when the piece is registered.
enum class PiecesState : std::uint8_t {
    BlackKing = 0,
    WhiteKing = 1,
    BlackRook1 = 2,
    BlackRook2 = 3,
    WhiteRook1 = 4,
    WhiteRook2 = 5,
    None = 6,
};

// A piece's index in its board's piece list; kNoPiece for an empty cell or a missing reference.
using PieceId = int;
inline constexpr PieceId kNoPiece = -1;

// Material values, which the computer's search adds up.
constexpr int MaterialValue(ChessType type) {
    switch (type) {
        case ChessType::King: return 900;
        case ChessType::Queen: return 90;
        case ChessType::Rook: return 50;
        case ChessType::Bishop:
        case ChessType::Knight: return 30;
        case ChessType::Pawn: return 10;
    }
    return 0;
}

struct Chessman {
    ChessType type = ChessType::Pawn;
    int currentX = 0;  // the piece's cell
    int currentY = 0;
    bool isWhite = false;  // internal side
    bool isMoved = false;  // has moved: carries the castling rights
    bool isMovedTwoSteps = false;  // a pawn that has just made its double step (board controller's flag)
    PiecesState piecesState = PiecesState::None;

    int value() const { return MaterialValue(type); }

    friend bool operator==(const Chessman&, const Chessman&) = default;
};

}  // namespace games::chess
