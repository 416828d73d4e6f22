/*
 * Counts move sequences by recursion on one board that is changed and restored in place.
 * ForEachSideMoves collects a side's legal targets, Make plays one of them, Count goes on with the
 * other side, and Unmake takes the move back before the next is tried. The two entry points take
 * the board by value, so the caller's position is not touched.
 */
#include "games/chess/rules/perft.h"

#include "games/chess/rules/chess_rules.h"

#include <array>

namespace games::chess {
namespace {

// A move of the perft walk: the search's move, plus the en passant rule of the chosen way.
struct PerftMove {
    BoardMove move;
    PieceId passedPawn = kNoPiece;  // taken en passant (Open only)
};

PerftMove Make(ChessBoard& board, PieceId id, int x, int y, PerftEnPassant enPassant) {
    const Chessman& piece = board.Piece(id);
    PerftMove made;
    // The passed pawn stands in the target's column on the capturer's starting row: a white pawn
    // going from (4, 4) to (3, 5) takes the pawn on (3, 4). This has to run before Move, while
    // currentY still gives the starting row.
    if (enPassant == PerftEnPassant::Open && piece.type == ChessType::Pawn && board.EnPassant() == Cell{x, y} &&
        board.At(x, y) == kNoPiece) {
        made.passedPawn = board.At(x, piece.currentY);
        board.SetChessman(kNoPiece, x, piece.currentY);
    }
    made.move = board.Move(id, x, y);
    if (enPassant == PerftEnPassant::Closed) board.SetEnPassant(kNoCell);
    return made;
}

void Unmake(ChessBoard& board, const PerftMove& made) {
    // The steps of Make are reversed, so the move is undone first. The passed pawn then returns to
    // the cell its own entry still names.
    board.Undo(made.move);
    if (made.passedPawn != kNoPiece) {
        const Chessman& pawn = board.Piece(made.passedPawn);
        board.SetChessman(made.passedPawn, pawn.currentX, pawn.currentY);
    }
}

// Calls f(id, moves) for every piece of the side on the board.
// The side's moves are all taken before f changes the board.
template <class F>
void ForEachSideMoves(const ChessBoard& board, bool white, F&& f) {
    // Grids start empty, so captured pieces and those of the other side are skipped by the second
    // loop. The loops stay apart because SideMoves keeps its king test, which is valid only while
    // the board is unchanged.
    std::array<MoveGrid, ChessBoard::kMaxPieces> moves;
    const SideMoves side(board, white);
    for (PieceId id = 0; id < board.PieceCount(); ++id) {
        const Chessman& piece = board.Piece(id);
        if (piece.isWhite == white && board.OnBoard(id)) moves[static_cast<std::size_t>(id)] = side.PossibleMoves(id);
    }
    for (PieceId id = 0; id < board.PieceCount(); ++id) {
        const MoveGrid& grid = moves[static_cast<std::size_t>(id)];
        if (grid.Any()) f(id, grid);
    }
}

std::uint64_t Count(ChessBoard& board, bool white, int depth, PerftEnPassant enPassant) {
    std::uint64_t nodes = 0;
    ForEachSideMoves(board, white, [&](PieceId id, const MoveGrid& moves) {
        // Targets are already legal, so the last ply adds their number without playing them.
        if (depth == 1) {
            nodes += static_cast<std::uint64_t>(moves.Count());
            return;
        }
        moves.ForEach([&](int x, int y) {
            const PerftMove made = Make(board, id, x, y, enPassant);
            nodes += Count(board, !white, depth - 1, enPassant);
            Unmake(board, made);
        });
    });
    return nodes;
}

}  // namespace

std::uint64_t Perft(ChessBoard board, bool whiteToMove, int depth, PerftEnPassant enPassant) {
    // Count stops at depth 1, so a depth of zero or less must be answered before it is called.
    if (depth <= 0) return 1;
    return Count(board, whiteToMove, depth, enPassant);
}

std::vector<PerftLine> PerftDivide(ChessBoard board, bool whiteToMove, int depth, PerftEnPassant enPassant) {
    std::vector<PerftLine> lines;
    if (depth <= 0) return lines;
    ForEachSideMoves(board, whiteToMove, [&](PieceId id, const MoveGrid& moves) {
        // Copied before Make, which changes the piece's cell.
        const Cell from{board.Piece(id).currentX, board.Piece(id).currentY};
        moves.ForEach([&](int x, int y) {
            const PerftMove made = Make(board, id, x, y, enPassant);
            const std::uint64_t nodes = depth == 1 ? 1 : Count(board, !whiteToMove, depth - 1, enPassant);
            Unmake(board, made);
            lines.push_back({from, {x, y}, nodes});
        });
    });
    return lines;
}

}  // namespace games::chess
