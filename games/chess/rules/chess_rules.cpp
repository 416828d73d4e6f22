#include "games/chess/rules/chess_rules.h"

#include <span>

namespace games::chess {
namespace {

struct Step {
    int dx;
    int dy;
};

constexpr Step kStraight[] = {{0, -1}, {1, 0}, {-1, 0}, {0, 1}};
constexpr Step kDiagonal[] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}};
constexpr Step kKingSteps[] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
constexpr Step kKnightJumps[] = {{-1, -2}, {1, -2}, {2, -1}, {2, 1}, {-2, -1}, {-2, 1}, {-1, 2}, {1, 2}};

// Steps as offsets of ChessBoard::PaddedIndex.
constexpr int Offset(Step step) { return step.dx * ChessBoard::kPaddedSide + step.dy; }

// The board as the exposure test sees it: the mover lifted from its cell and set on the target,
// whatever stood there gone. With no mover it is the board itself. It reads piece codes by
// padded index, so walks stop at the wall around the board.
class Position {
public:
    explicit Position(const ChessBoard& board) : m_Board(board) {}
    Position(const ChessBoard& board, PieceId mover, Cell to)
        : m_Board(board), m_To(ChessBoard::PaddedIndex(to.x, to.y)) {
        const Chessman& piece = board.Piece(mover);
        m_From = ChessBoard::PaddedIndex(piece.currentX, piece.currentY);
        m_MoverCode = PieceCode(piece.type, piece.isWhite);
    }

    std::uint8_t Code(int index) const {
        if (index == m_To) return m_MoverCode;
        if (index == m_From) return 0;
        return m_Board.CodeAtIndex(index);
    }

private:
    const ChessBoard& m_Board;
    int m_From = -1;
    int m_To = -1;
    std::uint8_t m_MoverCode = 0;
};

// The code of an enemy of `isWhite` of that kind.
constexpr std::uint8_t EnemyCode(bool isWhite, ChessType type) { return PieceCode(type, !isWhite); }

// The first piece met walking from the cell at `index` by `offset`: true when its code is a or b.
bool LineAttack(const Position& position, int index, int offset, std::uint8_t a, std::uint8_t b) {
    for (int i = index + offset;; i += offset) {
        const std::uint8_t code = position.Code(i);
        if (code != 0) return code == a || code == b;
    }
}

// Whether an enemy of `isWhite` attacks the board cell (x, y).
bool Attacked(const Position& position, int x, int y, bool isWhite) {
    const int at = ChessBoard::PaddedIndex(x, y);
    const std::uint8_t king = EnemyCode(isWhite, ChessType::King);
    for (Step step : kKingSteps) {
        if (position.Code(at + Offset(step)) == king) return true;
    }
    const std::uint8_t queen = EnemyCode(isWhite, ChessType::Queen);
    const std::uint8_t rook = EnemyCode(isWhite, ChessType::Rook);
    for (Step step : kStraight) {
        if (LineAttack(position, at, Offset(step), rook, queen)) return true;
    }
    const std::uint8_t bishop = EnemyCode(isWhite, ChessType::Bishop);
    for (Step step : kDiagonal) {
        if (LineAttack(position, at, Offset(step), bishop, queen)) return true;
    }
    // A pawn strikes forward: a white piece is struck from the row above it, a black one from below.
    const std::uint8_t pawn = EnemyCode(isWhite, ChessType::Pawn);
    const int row = isWhite ? 1 : -1;
    if (position.Code(at + Offset({-1, row})) == pawn || position.Code(at + Offset({1, row})) == pawn) return true;
    const std::uint8_t knight = EnemyCode(isWhite, ChessType::Knight);
    for (Step step : kKnightJumps) {
        if (position.Code(at + Offset(step)) == knight) return true;
    }
    return false;
}

// KingInDanger for every target of one piece, skipping the scan where no target can expose the
// king. While the king is not attacked, a piece other than the king can expose it only by leaving
// a line that runs from the king through the piece's cell to an enemy slider of that line's kind
// with nothing else between (its target cell stays occupied by the piece itself, and knights,
// pawns and kings attack the same cells as before). Any other piece's targets are all safe.
class Exposure {
public:
    Exposure(const ChessBoard& board, PieceId id, const SideMoves& side) : m_Board(board), m_Id(id) {
        const Chessman& piece = board.Piece(id);
        const PieceId king = board.King(piece.isWhite);
        if (king == kNoPiece) m_Test = false;
        else if (king != id && !side.KingAttacked()) m_Test = MayBePinned(board.Piece(king), piece);
    }

    bool operator()(int x, int y) const { return m_Test && KingInDanger(m_Board, m_Id, x, y); }

private:
    bool MayBePinned(const Chessman& king, const Chessman& piece) const {
        const int dx = piece.currentX - king.currentX;
        const int dy = piece.currentY - king.currentY;
        // A piece on the king's own cell (a captured king's last cell) opens no line through it.
        if ((dx == 0 && dy == 0) || !(dx == 0 || dy == 0 || dx == dy || dx == -dy)) return false;
        const Step step{(dx > 0) - (dx < 0), (dy > 0) - (dy < 0)};
        int x = king.currentX + step.dx;
        int y = king.currentY + step.dy;
        for (; x != piece.currentX || y != piece.currentY; x += step.dx, y += step.dy) {
            if (m_Board.CodeAt(x, y) != 0) return false;
        }
        const bool straight = step.dx == 0 || step.dy == 0;
        const std::uint8_t slider = EnemyCode(piece.isWhite, straight ? ChessType::Rook : ChessType::Bishop);
        const std::uint8_t queen = EnemyCode(piece.isWhite, ChessType::Queen);
        return LineAttack(Position(m_Board), ChessBoard::PaddedIndex(x, y), Offset(step), slider, queen);
    }

    const ChessBoard& m_Board;
    PieceId m_Id;
    bool m_Test = true;
};

bool HoldsEnemy(const ChessBoard& board, int x, int y, bool isWhite) {
    const PieceId id = board.At(x, y);
    return id != kNoPiece && board.Piece(id).isWhite != isWhite;
}

// King and knight targets: inside, playable, empty or an enemy, and not exposing the king.
void StepTargets(const ChessBoard& board, PieceId id, std::span<const Step> steps, const Exposure& exposes,
                 MoveGrid& moves) {
    const Chessman& piece = board.Piece(id);
    for (Step step : steps) {
        const int x = piece.currentX + step.dx;
        const int y = piece.currentY + step.dy;
        if (!board.CheckBordState(x, y)) continue;
        if (board.At(x, y) != kNoPiece && !HoldsEnemy(board, x, y, piece.isWhite)) continue;
        if (!exposes(x, y)) moves.Set(x, y);
    }
}

// Slides: a non-playable cell ends the direction; an empty cell is a target unless it exposes the
// king, and the walk goes on; an occupied cell is a target when it holds an enemy and the capture
// does not expose the king, and it ends the direction.
void SlideTargets(const ChessBoard& board, PieceId id, std::span<const Step> steps, const Exposure& exposes,
                  MoveGrid& moves) {
    const Chessman& piece = board.Piece(id);
    for (Step step : steps) {
        for (int x = piece.currentX + step.dx, y = piece.currentY + step.dy; board.Inside(x, y);
             x += step.dx, y += step.dy) {
            if (!board.CheckBordState(x, y)) break;
            const PieceId there = board.At(x, y);
            if (there == kNoPiece) {
                if (!exposes(x, y)) moves.Set(x, y);
                continue;
            }
            if (board.Piece(there).isWhite != piece.isWhite && !exposes(x, y)) moves.Set(x, y);
            break;
        }
    }
}

void PawnTargets(const ChessBoard& board, PieceId id, const Exposure& exposes, MoveGrid& moves) {
    const Chessman& pawn = board.Piece(id);
    const int x = pawn.currentX;
    const int y = pawn.currentY;
    if (pawn.isWhite ? y == board.SizeY() - 1 : y == 0) return;
    const int d = pawn.isWhite ? 1 : -1;
    const auto emptyPlayable = [&](int cx, int cy) {
        return board.CheckBordState(cx, cy) && board.At(cx, cy) == kNoPiece;
    };

    if (emptyPlayable(x, y + d) && !exposes(x, y + d)) moves.Set(x, y + d);
    for (int cx : {x - 1, x + 1}) {
        const int cy = y + d;
        if (!board.CheckBordState(cx, cy)) continue;
        const bool capture = board.At(cx, cy) == kNoPiece ? board.EnPassant() == Cell{cx, cy}
                                                          : HoldsEnemy(board, cx, cy, pawn.isWhite);
        if (capture && !exposes(cx, cy)) moves.Set(cx, cy);
    }
    if (board.GameType() != ChessGameType::Match) return;
    const bool home = pawn.isWhite ? y == 1 : y == board.SizeY() - 2;
    if (home && emptyPlayable(x, y + d) && emptyPlayable(x, y + 2 * d) && !exposes(x, y + 2 * d)) {
        moves.Set(x, y + 2 * d);
    }
}

}  // namespace

MoveGrid PossibleMoves(const ChessBoard& board, PieceId id) {
    return SideMoves(board, board.Piece(id).isWhite).PossibleMoves(id);
}

bool SideMoves::KingAttacked() const {
    if (m_KingAttacked < 0) {
        const PieceId king = m_Board.King(m_White);
        m_KingAttacked = king != kNoPiece && InDanger(m_Board, king) ? 1 : 0;
    }
    return m_KingAttacked == 1;
}

MoveGrid SideMoves::PossibleMoves(PieceId id) const {
    const ChessBoard& board = m_Board;
    MoveGrid moves;
    const Exposure exposes(board, id, *this);
    switch (board.Piece(id).type) {
        case ChessType::King: StepTargets(board, id, kKingSteps, exposes, moves); break;
        case ChessType::Knight: StepTargets(board, id, kKnightJumps, exposes, moves); break;
        case ChessType::Rook: SlideTargets(board, id, kStraight, exposes, moves); break;
        case ChessType::Bishop: SlideTargets(board, id, kDiagonal, exposes, moves); break;
        case ChessType::Queen:
            SlideTargets(board, id, kStraight, exposes, moves);
            SlideTargets(board, id, kDiagonal, exposes, moves);
            break;
        case ChessType::Pawn: PawnTargets(board, id, exposes, moves); break;
    }
    return moves;
}

bool InDanger(const ChessBoard& board, PieceId id) {
    const Chessman& piece = board.Piece(id);
    return Attacked(Position(board), piece.currentX, piece.currentY, piece.isWhite);
}

bool InDangerAt(const ChessBoard& board, int x, int y, bool isWhite) {
    return board.Inside(x, y) && Attacked(Position(board), x, y, isWhite);
}

bool KnightThreat(const ChessBoard& board, PieceId id, int x, int y) {
    return board.CodeAt(x, y) == EnemyCode(board.Piece(id).isWhite, ChessType::Knight);
}

bool KingInDanger(const ChessBoard& board, PieceId id, int x, int y) {
    const Chessman& piece = board.Piece(id);
    const PieceId king = board.King(piece.isWhite);
    if (king == kNoPiece || !board.Inside(x, y)) return false;
    const Position moved(board, id, {x, y});
    const Chessman& kingPiece = board.Piece(king);
    if (king == id) return Attacked(moved, x, y, kingPiece.isWhite);
    return Attacked(moved, kingPiece.currentX, kingPiece.currentY, kingPiece.isWhite);
}

}  // namespace games::chess
