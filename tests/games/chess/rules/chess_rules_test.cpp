/*
 * Compares the legal targets of pieces and the attack questions with answers worked out by hand on
 * small drawn boards. Build turns the text rows of a case into a board, PossibleMoves gives a
 * grid, and GridRows draws that grid back as text, so input and expected result read alike.
 * Shorter tests ask the exposure and attack functions directly. Seeded random games then hold the
 * generator to the full exposure test on positions nobody drew. Where a test compares the board
 * with a copy, asking for moves must leave it unchanged.
 */
#include "games/chess/rules/chess_rules.h"

#include "games/chess/rules/fen.h"
#include "tests/games/chess/rules/board_diagram.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace games::chess {
namespace {

using test::BoardFromRows;
using test::GridRows;
using test::PieceAt;
using Rows = std::vector<std::string>;

struct MovesCase {
    const char* name;
    std::vector<std::string_view> board;  // top row first, see board_diagram.h
    ChessGameType type;
    Cell piece;
    Rows targets;  // 'x' marks a target, top row first
    // A case that leaves this out has the en passant square closed; the two en passant cases use
    // the same board and differ in this cell.
    Cell enPassant = kNoCell;
};

// BoardFromRows takes an initializer list, whose length is fixed in the source, so each height
// needs its own branch. A case with six rows fails here until a branch is added.
ChessBoard Build(const std::vector<std::string_view>& rows, ChessGameType type) {
    switch (rows.size()) {
        case 1: return BoardFromRows({rows[0]}, type);
        case 2: return BoardFromRows({rows[0], rows[1]}, type);
        case 3: return BoardFromRows({rows[0], rows[1], rows[2]}, type);
        case 4: return BoardFromRows({rows[0], rows[1], rows[2], rows[3]}, type);
        case 5: return BoardFromRows({rows[0], rows[1], rows[2], rows[3], rows[4]}, type);
        default: ADD_FAILURE() << "unsupported board height"; return ChessBoard();
    }
}

constexpr ChessGameType kPuzzle = ChessGameType::Endgame;
constexpr ChessGameType kMatch = ChessGameType::Match;

// Rows run from the top but y counts from the bottom. In the first case the pawn is on (0, 1), the
// middle row; (0, 2) ahead is blocked, so the one target is the capture on (1, 2), the middle of
// the first string. Holes stop a slide but not an attack: in PinAcrossAHoleHolds the rook cannot
// step up onto the hole, and a step sideways would open the column to its king.
const MovesCase kMovesCases[] = {
    {"PawnOnColumn0HasOneCapture", {"pp.", "P..", "..."}, kPuzzle, {0, 1}, {".x.", "...", "..."}},
    {"PawnOnLastColumnHasOneCapture", {".pp", "..P", "..."}, kPuzzle, {2, 1}, {".x.", "...", "..."}},
    {"WhitePawnOnTopRowHasNoMove", {"P.p", "...", "..."}, kPuzzle, {0, 2}, {"...", "...", "..."}},
    {"BlackPawnOnRow0HasNoMove", {"...", "...", "p.P"}, kPuzzle, {0, 0}, {"...", "...", "..."}},
    {"BlackPawnStepsAndCapturesDown", {".p.", "P..", "..."}, kPuzzle, {1, 2}, {"...", "xx.", "..."}},
    {"ClosedEnPassantGivesNoTarget", {"...", "...", "Pp.", "...", "..."}, kMatch, {0, 2}, {"...", "x..", "...", "...", "..."}},
    {"OpenEnPassantIsACaptureTarget", {"...", "...", "Pp.", "...", "..."}, kMatch, {0, 2},
     {"...", "xx.", "...", "...", "..."}, {1, 3}},
    {"NoDoubleStepInAPuzzle", {"...", "...", "...", ".P.", "..."}, kPuzzle, {1, 1}, {"...", "...", ".x.", "...", "..."}},
    {"WhiteDoubleStepEndsOnRow3", {"...", "...", "...", ".P.", "..."}, kMatch, {1, 1}, {"...", ".x.", ".x.", "...", "..."}},
    {"DoubleStepNeedsThePassedCellEmpty", {"...", "...", ".n.", ".P.", "..."}, kMatch, {1, 1}, {"...", "...", "...", "...", "..."}},
    {"BlackDoubleStepFromTheRowBelowTheTop", {"...", ".p.", "...", "...", "..."}, kMatch, {1, 3},
     {"...", "...", ".x.", ".x.", "..."}},
    {"SlideStopsBeforeAHole", {"#####", "R.#.k"}, kPuzzle, {0, 0}, {".....", ".x..."}},
    {"KnightJumpsOverHoles", {"...", "##.", "N#."}, kPuzzle, {0, 0}, {".x.", "..x", "..."}},
    {"KnightNeverLandsOnAHole", {".#.", "...", "N.."}, kPuzzle, {0, 0}, {"...", "..x", "..."}},
    {"PinnedRookKeepsTheLineOfThePin", {"r...", "....", "R...", "K..."}, kPuzzle, {0, 1}, {"x...", "x...", "....", "...."}},
    {"PinnedBishopKeepsTheLineOfThePin", {"...b", "....", ".B..", "K..."}, kPuzzle, {1, 1}, {"...x", "..x.", "....", "...."}},
    {"PinAcrossAHoleHolds", {"r...", "#...", "R...", "K..."}, kPuzzle, {0, 1}, {"....", "....", "....", "...."}},
    {"InCheckOnlyTheBlockRemains", {"r...", "....", "..N.", "K..."}, kPuzzle, {2, 1}, {"....", "x...", "....", "...."}},
    {"KingAvoidsAttackedCells", {".r..", "...k", "K..."}, kPuzzle, {0, 0}, {"....", "x...", "...."}},
    {"KingStaysOffTheEnemyKing", {"....", "K.k."}, kPuzzle, {0, 0}, {"x...", "...."}},
    {"KingCapturesAnUnguardedPiece", {"...", "q..", "K.k"}, kPuzzle, {0, 0}, {"...", "x..", "..."}},
    {"SideWithoutAKingIsNeverRefused", {"r..", "R..", "...", "..k"}, kPuzzle, {0, 2}, {"x..", ".xx", "x..", "x.."}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MovesCase; a failure then prints the case name.
void PrintTo(const MovesCase& c, std::ostream* os) { *os << c.name; }

class PossibleMovesTest : public testing::TestWithParam<MovesCase> {};

TEST_P(PossibleMovesTest, GivesTheTargets) {
    const MovesCase& c = GetParam();
    ChessBoard board = Build(c.board, c.type);
    board.SetEnPassant(c.enPassant);
    // Copied after the en passant cell is set, so a difference can come from PossibleMoves alone.
    const ChessBoard before = board;
    const MoveGrid moves = PossibleMoves(board, PieceAt(board, c.piece.x, c.piece.y));
    EXPECT_EQ(GridRows(moves, board.SizeX(), board.SizeY()), c.targets);
    EXPECT_EQ(board, before);
}

// Case names become test names: they must be unique in the table and contain no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Rules, PossibleMovesTest, testing::ValuesIn(kMovesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChessRulesTest, AttackTest) {
    struct Case {
        const char* name;
        std::vector<std::string_view> board;
        Cell piece;
        bool attacked;
    };
    // Pawn cases come in both directions because the striking side depends on colour: the black
    // pawn on (1, 2) hits the king on (0, 1), the one on (1, 0) does not.
    const Case cases[] = {
        {"RookAcrossAHole", {"K#..r"}, {0, 0}, true},
        {"QueenAcrossAHole", {"K#.#q"}, {0, 0}, true},
        {"RookBehindAPiece", {"K.n.r"}, {0, 0}, false},
        {"BishopOnTheDiagonal", {"..b", "...", "K.."}, {0, 0}, true},
        {"RookDoesNotAttackDiagonally", {"..r", "...", "K.."}, {0, 0}, false},
        {"BlackPawnStrikesDownward", {".p.", "K..", "..."}, {0, 1}, true},
        {"BlackPawnDoesNotStrikeUpward", {"...", "K..", ".p."}, {0, 1}, false},
        {"WhitePawnStrikesUpward", {"...", "k..", ".P."}, {0, 1}, true},
        {"KnightJump", {"...", "..n", "K.."}, {0, 0}, true},
        {"EnemyKingBeside", {"Kk."}, {0, 0}, true},
        {"OwnPiecesNeverAttack", {"..R", ".NQ", "K.."}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChessBoard board = Build(c.board, kPuzzle);
        EXPECT_EQ(InDanger(board, PieceAt(board, c.piece.x, c.piece.y)), c.attacked);
    }
}

TEST(ChessRulesTest, KnightThreatLooksAtOneCell) {
    const ChessBoard board = BoardFromRows({"n.N", "...", "K.."}, kPuzzle);
    const PieceId king = PieceAt(board, 0, 0);
    // The cell (0, 2) is no knight's jump from the king on (0, 0), yet the answer is true: the
    // call asks just whether an enemy knight stands there, and picking the cells is up to the
    // caller.
    EXPECT_TRUE(KnightThreat(board, king, 0, 2));
    EXPECT_FALSE(KnightThreat(board, king, 2, 2));  // own knight
    EXPECT_FALSE(KnightThreat(board, king, 1, 2));  // empty
    EXPECT_FALSE(KnightThreat(board, king, 9, 9));  // outside
}

TEST(ChessRulesTest, InDangerAtAsksACellTheKingPasses) {
    // The castling conditions put the king on a passed cell without touching the grid.
    const ChessBoard board = BoardFromRows({"..r.....", "........", "....K..R"}, kMatch);
    // The black rook on (2, 2) looks down column 2 and so hits (2, 0) but not (3, 0). The last
    // argument is the colour of the threatened side, here white.
    EXPECT_TRUE(InDangerAt(board, 2, 0, true));
    EXPECT_FALSE(InDangerAt(board, 3, 0, true));
    EXPECT_FALSE(InDanger(board, PieceAt(board, 4, 0)));
}

TEST(ChessRulesTest, ExposureTestCountsTheTargetAsCaptured) {
    // The white rook may take the checking queen, whose removal frees the king.
    const ChessBoard board = BoardFromRows({"R..q", "....", "...K"}, kPuzzle);
    const PieceId rook = PieceAt(board, 0, 2);
    EXPECT_FALSE(KingInDanger(board, rook, 3, 2));
    EXPECT_TRUE(KingInDanger(board, rook, 1, 2));
    EXPECT_TRUE(PossibleMoves(board, rook).Get(3, 2));
    // No other rook move helps: the one blocking cell, (3, 1), is out of its reach from (0, 2).
    EXPECT_EQ(PossibleMoves(board, rook).Count(), 1);
}

// Plays seeded random games and checks every position reached: each target is a playable cell
// that does not expose the mover's king (the generator skips the exposure scan where it can prove
// it needless, so this holds the shortcut to the full test), and no question changes the board.
TEST(ChessRulesTest, RandomGamesOnlyGiveSafePlayableTargets) {
    std::vector<ChessBoard> starts = {
        *BoardFromFen(kStartPlacement),
        *BoardFromFen("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8"),
        *BoardFromFen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R"),
        BoardFromRows({".k.#.", "p.p.r", "#...#", ".Q.R.", "..K.#", "P.P.."}, kPuzzle),
        BoardFromRows({"r..k", ".##.", "N..B", "K..."}, kPuzzle),
    };
    // The seed fixes the generator, but the distribution below may map its numbers differently in
    // another standard library, so the games are repeatable per library.
    std::mt19937 random(20240611);
    int positions = 0;
    for (const ChessBoard& start : starts) {
        for (int game = 0; game < 30; ++game) {
            ChessBoard board = start;
            bool white = true;
            for (int ply = 0; ply < 60; ++ply) {
                const ChessBoard before = board;
                std::vector<std::pair<PieceId, Cell>> moves;
                for (PieceId id = 0; id < board.PieceCount(); ++id) {
                    if (!board.OnBoard(id) || board.Piece(id).isWhite != white) continue;
                    PossibleMoves(board, id).ForEach([&](int x, int y) {
                        EXPECT_TRUE(board.CheckBordState(x, y)) << FenPlacement(board);
                        EXPECT_FALSE(KingInDanger(board, id, x, y)) << FenPlacement(board) << " " << id;
                        moves.push_back({id, {x, y}});
                    });
                }
                // Stops the test at once, since playing on from a changed board would prove
                // nothing.
                ASSERT_EQ(board, before);
                ++positions;
                // Mate or stalemate ends the game. The exit must come before the draw below, where
                // size() - 1 would wrap round on an empty list.
                if (moves.empty()) break;
                const auto& [id, to] = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
                board.Move(id, to.x, to.y);
                white = !white;
            }
        }
    }
    // Five starts, 30 games and 60 plies allow 9000 positions at most; the floor shows that the
    // games did not die out early.
    EXPECT_GT(positions, 5000);
}

}  // namespace
}  // namespace games::chess
