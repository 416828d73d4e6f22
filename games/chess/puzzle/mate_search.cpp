#include "games/chess/puzzle/mate_search.h"

#include "games/chess/rules/chess_rules.h"

#include <algorithm>
#include <array>
#include <utility>

namespace games::chess {
namespace {

constexpr bool kPlayer = true;  // internal white
constexpr bool kDefender = false;

// One move of either side as the search makes it.
struct Ply {
    PieceId id;
    int x;  // the target
    int y;

    Cell To() const { return {x, y}; }
};

// A side's moves without allocation (the search makes one list per node). No position has more
// than 218 legal moves.
class PlyList {
public:
    void Add(const Ply& ply) { m_Plies[m_Count++] = ply; }
    bool empty() const { return m_Count == 0; }
    Ply* begin() { return m_Plies.data(); }
    Ply* end() { return m_Plies.data() + m_Count; }
    const Ply* begin() const { return m_Plies.data(); }
    const Ply* end() const { return m_Plies.data() + m_Count; }

private:
    std::array<Ply, 256> m_Plies;
    std::size_t m_Count = 0;
};

// The side's legal moves: pieces by id, targets x-major.
PlyList LegalMoves(const ChessBoard& board, bool white) {
    PlyList plies;
    const SideMoves side(board, white);
    for (PieceId id = 0; id < board.PieceCount(); ++id) {
        if (board.Piece(id).isWhite != white || !board.OnBoard(id)) continue;
        side.PossibleMoves(id).ForEach([&](int x, int y) { plies.Add({id, x, y}); });
    }
    return plies;
}

bool HasMove(const ChessBoard& board, bool white) {
    const SideMoves side(board, white);
    for (PieceId id = 0; id < board.PieceCount(); ++id) {
        if (board.Piece(id).isWhite == white && board.OnBoard(id) && side.PossibleMoves(id).Any()) return true;
    }
    return false;
}

bool KingAttacked(const ChessBoard& board, bool white) { return SideMoves(board, white).KingAttacked(); }

// The defender is mated: no legal move, and its king attacked.
bool DefenderMated(const ChessBoard& board) { return KingAttacked(board, kDefender) && !HasMove(board, kDefender); }

// A position the puzzles can start from: the defender's king is there and not attacked (the player
// would take it).
bool Solvable(const ChessBoard& board) {
    return board.King(kDefender) != kNoPiece && board.OnBoard(board.King(kDefender)) && !KingAttacked(board, kDefender);
}

Cell From(const ChessBoard& board, const Ply& ply) {
    const Chessman& piece = board.Piece(ply.id);
    return {piece.currentX, piece.currentY};
}

// Mate in n on a working board, made and taken back in place. Each defender node first tries the
// reply that last refuted a player move at its depth: one reply usually refutes most of them.
class MateSearch {
public:
    explicit MateSearch(const ChessBoard& board) : m_Board(board) { m_Killers.fill({kNoPiece, 0, 0}); }

    ChessBoard& Board() { return m_Board; }

    // The player, to move, mates within `moves` player moves.
    bool PlayerMates(int moves) {
        if (moves <= 0) return false;
        for (const Ply& ply : LegalMoves(m_Board, kPlayer)) {
            if (MatesAfter(ply, moves)) return true;
        }
        return false;
    }

    // After the player's `ply`, the player mates within `moves` player moves, this one included.
    bool MatesAfter(const Ply& ply, int moves) {
        const BoardMove made = m_Board.Move(ply.id, ply.x, ply.y);
        const bool mates = moves == 1 ? DefenderMated(m_Board) : DefenderLoses(moves - 1);
        m_Board.Undo(made);
        return mates;
    }

    // The defender, to move, is mated now or within `moves` player moves whatever it plays. A
    // stalemated defender is not lost, and neither is a player left without a move (nothing
    // would end the puzzle).
    bool DefenderLoses(int moves) {
        PlyList replies = LegalMoves(m_Board, kDefender);
        if (replies.empty()) return KingAttacked(m_Board, kDefender);
        Ply& killer = m_Killers[static_cast<std::size_t>(std::min(moves, kDepths - 1))];
        const auto first = std::find_if(replies.begin(), replies.end(), [&](const Ply& reply) {
            return reply.id == killer.id && reply.x == killer.x && reply.y == killer.y;
        });
        if (first != replies.end()) std::iter_swap(replies.begin(), first);
        for (const Ply& reply : replies) {
            const BoardMove made = m_Board.Move(reply.id, reply.x, reply.y);
            const bool lost = PlayerMates(moves);
            m_Board.Undo(made);
            if (!lost) {
                killer = reply;
                return false;
            }
        }
        return true;
    }

private:
    static constexpr int kDepths = 8;
    ChessBoard m_Board;
    std::array<Ply, kDepths> m_Killers;  // the last refutation per depth; kNoPiece for none yet
};

// The player's move from `from` to `to` where it is legal on the board; nullopt otherwise.
std::optional<Ply> PlayerPly(const ChessBoard& board, const PuzzleMove& move) {
    const PieceId id = board.At(move.from.x, move.from.y);
    if (id == kNoPiece || board.Piece(id).isWhite != kPlayer) return std::nullopt;
    if (!PossibleMoves(board, id).Get(move.to.x, move.to.y)) return std::nullopt;
    return Ply{id, move.to.x, move.to.y};
}

// A fixed line of `moves` player moves that mates from every position of `positions` (the player
// to move in each; one per defence the line has met so far), appended to `line`.
bool LineMates(const std::vector<ChessBoard>& positions, int moves, std::vector<PuzzleMove>& line) {
    const ChessBoard& first = positions.front();
    for (const Ply& ply : LegalMoves(first, kPlayer)) {
        const PuzzleMove move{From(first, ply), ply.To()};
        std::vector<ChessBoard> next;
        bool holds = true;
        for (const ChessBoard& position : positions) {
            const std::optional<Ply> own = PlayerPly(position, move);
            if (!own) {
                holds = false;
                break;
            }
            ChessBoard after = position;
            after.Move(own->id, own->x, own->y);
            const PlyList replies = LegalMoves(after, kDefender);
            if (replies.empty()) {
                holds = KingAttacked(after, kDefender);
            } else if (moves == 1) {
                holds = false;
            } else {
                for (const Ply& reply : replies) {
                    next.push_back(after);
                    next.back().Move(reply.id, reply.x, reply.y);
                }
            }
            if (!holds) break;
        }
        // A line that ends every defence early is no line of this length.
        if (!holds || (next.empty() && moves > 1)) continue;
        line.push_back(move);
        if (next.empty() || LineMates(next, moves - 1, line)) return true;
        line.pop_back();
    }
    return false;
}

// Follows `line` from its `step`-th move through every defence, `history` holding the moves of
// both sides so far; the first fault found.
std::optional<std::string> FollowLine(ChessBoard& board, const std::vector<PuzzleMove>& line, std::size_t step,
                                      std::vector<PuzzleMove>& history) {
    const PuzzleMove& move = line[step];
    const std::optional<Ply> ply = PlayerPly(board, move);
    if (!ply) {
        return "move " + std::to_string(step + 1) + " " + MoveText(move) + " is not legal after " + LineText(history);
    }
    const BoardMove made = board.Move(ply->id, ply->x, ply->y);
    history.push_back(move);
    std::optional<std::string> fault;
    const PlyList replies = LegalMoves(board, kDefender);
    if (replies.empty()) {
        if (!KingAttacked(board, kDefender)) fault = "the defender is stalemated after " + LineText(history);
    } else if (step + 1 == line.size()) {
        fault = "the defender is not mated after " + LineText(history);
    } else {
        for (const Ply& reply : replies) {
            const BoardMove answer = board.Move(reply.id, reply.x, reply.y);
            history.push_back({answer.from, answer.to});
            fault = FollowLine(board, line, step + 1, history);
            history.pop_back();
            board.Undo(answer);
            if (fault) break;
        }
    }
    history.pop_back();
    board.Undo(made);
    return fault;
}

}  // namespace

bool ForcesMate(const ChessBoard& board, int moves) {
    if (moves <= 0 || !Solvable(board)) return false;
    return MateSearch(board).PlayerMates(moves);
}

std::vector<PuzzleMove> MatingFirstMoves(const ChessBoard& board, int moves) {
    std::vector<PuzzleMove> found;
    if (moves <= 0 || !Solvable(board)) return found;
    MateSearch search(board);
    for (const Ply& ply : LegalMoves(board, kPlayer)) {
        if (search.MatesAfter(ply, moves)) found.push_back({From(board, ply), ply.To()});
    }
    return found;
}

std::optional<std::vector<PuzzleMove>> FindHintLine(const ChessBoard& board, int moves) {
    if (moves <= 0 || !Solvable(board)) return std::nullopt;
    std::vector<PuzzleMove> line;
    if (!LineMates({board}, moves, line)) return std::nullopt;
    return line;
}

std::optional<std::string> CheckHintLine(const ChessBoard& board, const std::vector<PuzzleMove>& line) {
    if (board.King(kDefender) == kNoPiece || !board.OnBoard(board.King(kDefender))) return "the defender has no king";
    if (KingAttacked(board, kDefender)) return "the defender's king is attacked at the start";
    if (line.empty()) return "the line has no move";
    ChessBoard working = board;
    std::vector<PuzzleMove> history;
    return FollowLine(working, line, 0, history);
}

}  // namespace games::chess
