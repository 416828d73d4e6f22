// The move generator against an outside referee: Debian's stockfish counts the move sequences
// from the start position first move by first move ("go perft N"), and so do our rules with the
// en passant square opened and the passed pawn taken, as the computer's search would keep it.
#include "games/chess/rules/fen.h"
#include "games/chess/rules/perft.h"
#include "tests/support/referee.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace games::chess {
namespace {

using Divide = std::map<std::string, std::uint64_t>;

// The referee's divide of the start position at `depth`: one line "e2e4: 20" per first move.
Divide RefereeDivide(const std::filesystem::path& program, int depth) {
    tovex_test::TempDir dir;
    const std::filesystem::path input = dir / "commands";
    std::ofstream(input) << "position startpos\ngo perft " << depth << "\nquit\n";
    const std::string command = "'" + program.string() + "' < '" + input.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    Divide divide;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        char move[16];
        unsigned long long nodes = 0;
        if (std::sscanf(line, "%15[a-h1-8qrbn]: %llu", move, &nodes) == 2) divide[move] = nodes;
    }
    EXPECT_EQ(pclose(pipe), 0) << command;
    return divide;
}

Divide OurDivide(int depth) {
    Divide divide;
    for (const PerftLine& line : PerftDivide(*BoardFromFen(kStartPlacement), true, depth, PerftEnPassant::Open)) {
        divide[SquareName(line.from) + SquareName(line.to)] = line.nodes;
    }
    return divide;
}

TEST(StockfishPerftTest, StartPositionMatchesMoveByMove) {
    const auto stockfish = tovex_test::FindReferee("stockfish");
    ASSERT_TRUE(stockfish) << tovex_test::MissingReferee("stockfish");
    for (int depth = 1; depth <= 5; ++depth) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        const Divide theirs = RefereeDivide(*stockfish, depth);
        ASSERT_EQ(theirs.size(), 20u);
        EXPECT_EQ(OurDivide(depth), theirs);
    }
}

}  // namespace
}  // namespace games::chess
