// The puzzles checked against an outside chess engine (the referee of the test packages): every
// shipped level that plays as standard chess mates within its moves, and on a seeded sample of
// such positions, with and without mates, the puzzle solver and the engine agree.
#include "games/chess/puzzle/mate_search.h"
#include "games/chess/puzzle/puzzle_generator.h"
#include "games/chess/puzzle/puzzle_position.h"
#include "games/chess/rules/chess_rules.h"

#include "tests/games/chess/puzzle/shipped_puzzles.h"
#include "tests/games/chess/puzzle/uci_referee.h"
#include "tests/support/referee.h"

#include <gtest/gtest.h>

namespace games::chess::test {
namespace {

// A mate is looked for until found; its absence is confirmed to this depth, far beyond a mate in 3.
// The time cap only guards against a stuck engine.
constexpr int kNoMateDepth = 18;
constexpr int kTimeCapMs = 30'000;

TEST(StockfishChessPuzzles, EveryEligibleShippedLevelMatesWithinItsMoves) {
    const auto program = tovex_test::FindReferee("stockfish");
    ASSERT_TRUE(program) << tovex_test::MissingReferee("stockfish");
    UciReferee referee(*program);
    ASSERT_TRUE(referee.Ready());
    int eligible = 0;
    for (const ShippedPuzzle& puzzle : ShippedPuzzles()) {
        if (!PlaysAsStandardChess(puzzle.level)) continue;
        ++eligible;
        const std::string fen = PuzzleFen(PuzzleBoard(puzzle.level));
        const std::optional<int> mate = referee.MateWithin(fen, puzzle.level.MoveCount, 0, kTimeCapMs);
        ASSERT_TRUE(mate.has_value()) << "the referee did not answer on " << puzzle.name;
        EXPECT_GE(*mate, 1) << puzzle.name << " " << fen;
    }
    EXPECT_GE(eligible, 60);
}

// Our answer: the fewest moves, up to `moves`, in which the player forces mate; 0 for none.
int SolverMate(const ChessBoard& board, int moves) {
    for (int n = 1; n <= moves; ++n) {
        if (ForcesMate(board, n)) return n;
    }
    return 0;
}

TEST(StockfishChessPuzzles, TheSolverAgreesOnASampleOfPositions) {
    const auto program = tovex_test::FindReferee("stockfish");
    ASSERT_TRUE(program) << tovex_test::MissingReferee("stockfish");
    UciReferee referee(*program);
    ASSERT_TRUE(referee.Ready());
    PuzzleRandom random(7);
    constexpr int kEach = 8;  // positions with a mate and without one, per length
    for (int moves = 1; moves <= 3; ++moves) {
        PuzzleShape shape;
        shape.moves = moves;
        int withMate = 0;
        int without = 0;
        while (withMate < kEach || without < kEach) {
            const ChessGameData level = DrawPuzzlePosition(random, shape);
            const ChessBoard board = PuzzleBoard(level);
            if (!PlaysAsStandardChess(level) || SideMoves(board, false).KingAttacked()) continue;
            const int ours = SolverMate(board, moves);
            if (ours > 0 ? withMate >= kEach : without >= kEach) continue;
            ++(ours > 0 ? withMate : without);
            const std::string fen = PuzzleFen(board);
            const std::optional<int> theirs = referee.MateWithin(fen, moves, ours > 0 ? 0 : kNoMateDepth, kTimeCapMs);
            ASSERT_TRUE(theirs.has_value()) << "the referee did not answer on " << fen;
            EXPECT_EQ(ours > 0, *theirs > 0) << fen << " mate within " << moves << ": ours in " << ours
                                             << ", the referee's in " << *theirs;
        }
    }
}

}  // namespace
}  // namespace games::chess::test
