// The puzzles' mate search: every player move against every defender reply, holes crossed by
// attack lines only, a stalemate no win, and hint lines that must hold whatever the defence.
#include "games/chess/puzzle/mate_search.h"

#include "tests/games/chess/rules/board_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace games::chess::test {
namespace {

PuzzleMove M(Cell from, Cell to) { return {from, to}; }

bool Contains(const std::vector<PuzzleMove>& moves, const PuzzleMove& move) {
    return std::find(moves.begin(), moves.end(), move) != moves.end();
}

// The player's king and rook against the bare king in the corner: mate in 2, by 1.Kf7 Kh7 2.Rh1 or
// 1.Kg6 Kg8 2.Ra8, every reply forced.
ChessBoard RookEnding() {
    return BoardFromRows({".......k",
                          "........",
                          ".....K..",
                          "........",
                          "........",
                          "........",
                          "........",
                          "R......."},
                         ChessGameType::Endgame);
}

ChessBoard WithPiece(ChessBoard board, ChessType type, bool white, int x, int y) {
    board.AddPiece(type, white, x, y);
    return board;
}

TEST(MateSearch, EveryDefenceCountsAgainstAKeyMove) {
    const ChessBoard bare = RookEnding();
    EXPECT_FALSE(ForcesMate(bare, 1));
    EXPECT_TRUE(ForcesMate(bare, 2));
    const std::vector<PuzzleMove> keys = MatingFirstMoves(bare, 2);
    EXPECT_TRUE(Contains(keys, M({5, 5}, {5, 6})));
    EXPECT_TRUE(Contains(keys, M({5, 5}, {6, 5})));
    EXPECT_FALSE(Contains(keys, M({0, 0}, {0, 7})));  // Ra8+ Kh7 escapes
    EXPECT_EQ(CheckHintLine(bare, {M({5, 5}, {5, 6}), M({0, 0}, {7, 0})}), std::nullopt);

    // A knight on e4 answers 1.Kf7 with Nd6+ (or Nf2 and Ng3, guarding h1) and 1.Kg6 with Nd6 or
    // Nf6 (reaching the back row): no key move survives every reply.
    const ChessBoard knight = WithPiece(bare, ChessType::Knight, false, 4, 3);
    EXPECT_FALSE(ForcesMate(knight, 2));
    EXPECT_TRUE(MatingFirstMoves(knight, 2).empty());
    const std::optional<std::string> fault = CheckHintLine(knight, {M({5, 5}, {5, 6}), M({0, 0}, {7, 0})});
    ASSERT_TRUE(fault.has_value());
    EXPECT_NE(fault->find("move 2 a1h1 is not legal after f6f7 e4d6"), std::string::npos) << *fault;
}

TEST(MateSearch, AttackLinesCrossHolesThatMovesCannot) {
    struct Case {
        const char* name;
        Cell hole;
        bool mates;
    };
    // The rook mates on a8 along the back row through the hole on d8; a hole on a4 keeps it from
    // reaching a8 at all.
    for (const Case& c : {Case{"hole on the mating row", {3, 7}, true}, Case{"hole on the rook's way", {0, 3}, false}}) {
        ChessBoard board(8, 8, ChessGameType::Endgame);
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                if (Cell{x, y} != c.hole) board.SetPlayable(x, y);
            }
        }
        board.AddPiece(ChessType::King, false, 7, 7);
        board.AddPiece(ChessType::King, true, 6, 5);
        board.AddPiece(ChessType::Rook, true, 0, 0);
        EXPECT_EQ(ForcesMate(board, 1), c.mates) << c.name;
        EXPECT_EQ(Contains(MatingFirstMoves(board, 1), M({0, 0}, {0, 7})), c.mates) << c.name;
    }
}

TEST(MateSearch, AStalematedDefenderIsNoWin) {
    // Qg6 leaves the king on h8 without a move and not attacked; Qg7, protected by the king, mates.
    const ChessBoard board = BoardFromRows({".......k",
                                            ".....K..",
                                            "........",
                                            "........",
                                            "........",
                                            "........",
                                            "........",
                                            "......Q."},
                                           ChessGameType::Endgame);
    const std::vector<PuzzleMove> mates = MatingFirstMoves(board, 1);
    EXPECT_TRUE(Contains(mates, M({6, 0}, {6, 6})));
    EXPECT_FALSE(Contains(mates, M({6, 0}, {6, 5})));
    const std::optional<std::string> fault = CheckHintLine(board, {M({6, 0}, {6, 5})});
    ASSERT_TRUE(fault.has_value());
    EXPECT_NE(fault->find("stalemated"), std::string::npos) << *fault;

    // With only the stalemating move to play, there is no mate at all: the lone pawn must step to
    // g6, walling the king in.
    const ChessBoard pawn = BoardFromRows({".......k",
                                           ".....K..",
                                           "........",
                                           "......P.",
                                           "........",
                                           "........",
                                           "........",
                                           "........"},
                                          ChessGameType::Endgame);
    EXPECT_FALSE(ForcesMate(pawn, 1));
}

TEST(MateSearch, HintLinesHoldAgainstEveryDefence) {
    const ChessBoard board = RookEnding();
    const std::optional<std::vector<PuzzleMove>> line = FindHintLine(board, 2);
    ASSERT_TRUE(line.has_value());
    ASSERT_EQ(line->size(), 2u);
    EXPECT_EQ(CheckHintLine(board, *line), std::nullopt);
    EXPECT_EQ(FindHintLine(board, 1), std::nullopt);

    struct Case {
        const char* name;
        std::vector<PuzzleMove> line;
        const char* fault;
    };
    const std::vector<Case> cases{
        {"illegal first move", {M({0, 0}, {1, 1}), M({0, 0}, {7, 0})}, "move 1 a1b2 is not legal"},
        {"the mate falls short", {M({5, 5}, {5, 6})}, "not mated after f6f7"},
        {"second move answers another defence", {M({5, 5}, {6, 5}), M({0, 0}, {7, 0})}, "not mated after f6g6 h8g8 a1h1"},
        {"no move", {}, "no move"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> fault = CheckHintLine(board, c.line);
        ASSERT_TRUE(fault.has_value()) << c.name;
        EXPECT_NE(fault->find(c.fault), std::string::npos) << c.name << ": " << *fault;
    }
}

TEST(MateSearch, TheDefendersKingMustStandUnattacked) {
    // Without the defender's king nothing is mate; with it in check, the player would take it.
    ChessBoard kingless = BoardFromRows({"....", "....", "..K.", "R..."}, ChessGameType::Endgame);
    EXPECT_FALSE(ForcesMate(kingless, 3));
    ChessBoard checked = BoardFromRows({"k...", "....", "..K.", "R..."}, ChessGameType::Endgame);
    EXPECT_FALSE(ForcesMate(checked, 3));
    EXPECT_NE(CheckHintLine(checked, {M({0, 0}, {0, 3})}), std::nullopt);
}

}  // namespace
}  // namespace games::chess::test
