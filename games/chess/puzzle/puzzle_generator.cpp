/*
 * Draws random sparse positions and keeps the first that passes a chain of filters, from the king
 * tests to the mate searches. One PuzzleRandom goes by reference through all levels and tries of a
 * set, so an added, dropped or reordered draw changes the levels after it even with the same seed.
 * PositionDraw builds one position per object; the set builder picks a shape for each level.
 */
#include "games/chess/puzzle/puzzle_generator.h"

#include "framework/runtime/json_helper.h"
#include "games/chess/puzzle/mate_search.h"
#include "games/chess/puzzle/puzzle_position.h"
#include "games/chess/rules/chess_rules.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace games::chess {
namespace {

// The player's extra pieces are drawn from this list, the defender's from the next one (a kind
// listed twice comes twice as often).
constexpr std::array kPlayerKinds{ChessType::Queen,  ChessType::Rook,   ChessType::Rook, ChessType::Bishop,
                                  ChessType::Bishop, ChessType::Knight, ChessType::Knight, ChessType::Pawn};
constexpr std::array kDefenderKinds{ChessType::Pawn,   ChessType::Pawn, ChessType::Pawn,
                                    ChessType::Knight, ChessType::Bishop, ChessType::Rook};

// The board variants of a set: every tenth level from the fifth on is on a smaller board, every
// tenth from the ninth on a full board with holes.
constexpr std::array<std::pair<int, int>, 3> kSmallBoards{{{6, 6}, {7, 7}, {6, 7}}};
constexpr int kHoles = 3;
constexpr int kTriesPerLevel = 2'000'000;

// Holds the level being built and the cells still free. An object is good for one Draw, since the
// pieces pile up in m_Level, and the random source and shape it refers to must outlive it.
class PositionDraw {
public:
    PositionDraw(PuzzleRandom& random, const PuzzleShape& shape) : m_Random(random), m_Shape(shape) {
        m_Level.IsPlayerWhite = shape.playerWhite;
        m_Level.MoveCount = shape.moves;
        m_Level.Size = {shape.columns - 1, shape.rows - 1};
        for (int x = 0; x < shape.columns; ++x) {
            for (int y = 0; y < shape.rows; ++y) m_Free.push_back({x, y});
        }
        // Holes leave m_Free before Board is listed from it, so they are neither playable nor
        // offered to Place.
        for (int i = 0; i < shape.holes && !m_Free.empty(); ++i) {
            m_Free.erase(m_Free.begin() + m_Random.Below(static_cast<int>(m_Free.size())));
        }
        for (const Cell& cell : m_Free) m_Level.Board.push_back({cell.x, cell.y});
    }

    ChessGameData Draw() {
        Place(ChessType::King, false);
        if (m_Random.Below(10) != 0) Place(ChessType::King, true);
        const int playerExtras = 1 + m_Random.Below(3);
        bool queen = false;
        for (int i = 0; i < playerExtras; ++i) {
            ChessType kind = kPlayerKinds[static_cast<std::size_t>(m_Random.Below(kPlayerKinds.size()))];
            // The first queen sets the flag and stays; a further one becomes a rook, so the player
            // gets at most one queen.
            if (kind == ChessType::Queen && std::exchange(queen, true)) kind = ChessType::Rook;
            Place(kind, true);
        }
        const int defenderExtras = m_Random.Below(3);
        for (int i = 0; i < defenderExtras; ++i) {
            Place(kDefenderKinds[static_cast<std::size_t>(m_Random.Below(kDefenderKinds.size()))], false);
        }
        return m_Level;
    }

private:
    // Whether a piece of that kind and side may stand on the cell.
    bool Fits(ChessType kind, bool player, const Cell& cell) const {
        if (kind == ChessType::Pawn) {
            const int moves = m_Shape.moves;
            // With 3 moves on 8 rows a player pawn fits rows 2 to 3 (from row 3 it gets no further
            // than row 6) and a defender pawn rows 4 to 5; on 6 rows neither has a row left.
            return player ? cell.y >= 2 && cell.y <= m_Shape.rows - 2 - moves
                          : cell.y >= moves + 1 && cell.y <= m_Shape.rows - 3;
        }
        if (kind == ChessType::King && player) {
            const BoardItem& other = m_Level.Pieces.front().Pos;  // the defender's king, placed first
            return std::abs(other.x - cell.x) > 1 || std::abs(other.y - cell.y) > 1;
        }
        return true;
    }

    // Draws one of the free cells that fit and removes it from m_Free, so no later piece can share
    // it. When no cell fits, the piece is left out without a draw and the position goes on without
    // it.
    void Place(ChessType kind, bool player) {
        std::vector<std::size_t> fitting;
        for (std::size_t i = 0; i < m_Free.size(); ++i) {
            if (Fits(kind, player, m_Free[i])) fitting.push_back(i);
        }
        if (fitting.empty()) return;
        const std::size_t chosen = fitting[static_cast<std::size_t>(m_Random.Below(static_cast<int>(fitting.size())))];
        const Cell cell = m_Free[chosen];
        m_Free.erase(m_Free.begin() + static_cast<std::ptrdiff_t>(chosen));
        // The last field is the level's colour: with playerWhite false, a defender piece gives
        // false == false and is white.
        m_Level.Pieces.push_back({{cell.x, cell.y}, static_cast<int>(kind), player == m_Shape.playerWhite});
    }

    PuzzleRandom& m_Random;
    const PuzzleShape& m_Shape;
    ChessGameData m_Level;
    std::vector<Cell> m_Free;
};

}  // namespace

ChessGameData DrawPuzzlePosition(PuzzleRandom& random, const PuzzleShape& shape) {
    return PositionDraw(random, shape).Draw();
}

std::optional<ChessGameData> GeneratePuzzle(PuzzleRandom& random, const PuzzleShape& shape, int tries) {
    for (int i = 0; i < tries; ++i) {
        ChessGameData level = DrawPuzzlePosition(random, shape);
        const ChessBoard board = PuzzleBoard(level);
        // On this board true is the player's side. These tests cost far less than the searches
        // below, so they come first.
        if (SideMoves(board, true).KingAttacked() || SideMoves(board, false).KingAttacked()) continue;
        if (!ForcesMate(board, shape.moves) || ForcesMate(board, shape.moves - 1)) continue;
        // A forced mate may need different moves against different replies; such a position has no
        // fixed line and is dropped.
        const std::optional<std::vector<PuzzleMove>> line = FindHintLine(board, shape.moves);
        if (!line) continue;
        for (const PuzzleMove& move : *line) {
            level.HintMoves.push_back({{move.from.x, move.from.y}, {move.to.x, move.to.y}});
        }
        return level;
    }
    return std::nullopt;
}

std::vector<PuzzleFile> GeneratePuzzleSet(std::uint64_t seed, int count) {
    PuzzleRandom random(seed);
    std::vector<PuzzleFile> files;
    constexpr std::array<const char*, 3> kDifficulties{"easy", "medium", "hard"};
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        for (int i = 0; i < count; ++i) {
            PuzzleShape shape;
            shape.moves = difficulty + 1;
            shape.playerWhite = i % 3 != 1;
            // i = 4, 14 and 24 take 6 x 6, 7 x 7 and 6 columns by 7 rows; i = 34 starts over with
            // 6 x 6.
            if (i % 10 == 4) {
                std::tie(shape.columns, shape.rows) = kSmallBoards[static_cast<std::size_t>(i / 10 % 3)];
            } else if (i % 10 == 8) {
                shape.holes = kHoles;
            }
            std::optional<ChessGameData> level = GeneratePuzzle(random, shape, kTriesPerLevel);
            if (!level) return {};
            files.push_back({std::string("chess_") + kDifficulties[static_cast<std::size_t>(difficulty)] + "_" +
                                 std::to_string(i + 1),
                             std::move(*level)});
        }
    }
    return files;
}

std::string PuzzleFileText(const ChessGameData& level) { return fw::JsonHelper::ToJson(level) + "\n"; }

}  // namespace games::chess
