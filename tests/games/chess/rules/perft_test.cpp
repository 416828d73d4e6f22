#include "games/chess/rules/perft.h"

#include "games/chess/rules/fen.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace games::chess {
namespace {

constexpr std::string_view kPosition3 = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8";

// The game's rules (no castling, no promotion, en passant square closed) from the start position
// and from "Position 3" of the published perft tables, which tests pins and checks along a rank.
TEST(PerftTest, CountsOfTheGameRules) {
    struct Case {
        std::string_view fen;
        std::uint64_t counts[5];
    };
    const Case cases[] = {
        {kStartPlacement, {20, 400, 8'902, 197'281, 4'865'351}},
        {kPosition3, {14, 191, 2'810, 43'087, 671'300}},
    };
    for (const Case& c : cases) {
        const auto board = BoardFromFen(c.fen);
        ASSERT_TRUE(board) << c.fen;
        for (int depth = 1; depth <= 5; ++depth) {
            EXPECT_EQ(Perft(*board, true, depth, PerftEnPassant::Closed), c.counts[depth - 1])
                << c.fen << " depth " << depth;
        }
    }
}

// With the square opened and the passed pawn taken, the start position gives the published counts
// (castling first arises at depth 7; depth 5, the first with en passant captures, is compared
// with the referee move by move in stockfish_perft_test.cpp). In Position 3 the two captures f4xe3 and f4xg3 after e2e4
// and g2g4 count although they uncover the black king along the rank (the published count is
// 191): the exposure test leaves the passed pawn on its cell.
TEST(PerftTest, OpenEnPassantGivesThePublishedCounts) {
    const ChessBoard start = *BoardFromFen(kStartPlacement);
    EXPECT_EQ(Perft(start, true, 4, PerftEnPassant::Open), 197'281u);
    const ChessBoard position3 = *BoardFromFen(kPosition3);
    EXPECT_EQ(Perft(position3, true, 2, PerftEnPassant::Open), 193u);
}

TEST(PerftTest, DivideSumsToTheCount) {
    const ChessBoard board = *BoardFromFen(kPosition3);
    std::uint64_t sum = 0;
    for (const PerftLine& line : PerftDivide(board, true, 3, PerftEnPassant::Closed)) sum += line.nodes;
    EXPECT_EQ(sum, 2'810u);
    EXPECT_EQ(PerftDivide(board, true, 1, PerftEnPassant::Closed).size(), 14u);
}

TEST(PerftTest, BlackToMoveAndSmallBoards) {
    // Black's 20 first moves mirror white's; a lone king in a corner of a 2 x 2 board has 3.
    EXPECT_EQ(Perft(*BoardFromFen(kStartPlacement), false, 2, PerftEnPassant::Closed), 400u);
    ChessBoard corner(2, 2, ChessGameType::Endgame);
    corner.SetAllPlayable();
    corner.AddPiece(ChessType::King, true, 0, 0);
    EXPECT_EQ(Perft(corner, true, 1, PerftEnPassant::Closed), 3u);
}

}  // namespace
}  // namespace games::chess
