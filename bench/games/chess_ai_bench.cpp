// The computer opponent's search, which runs inside one frame: a crowded middlegame (30 pieces,
// both sides with captures), the working copy, the shuffle of its piece list and the one-move
// search for internal black, as NPCMove does it before handing the move on. Target: well under
// 2 ms (an eighth of a 60 Hz frame).
#include <benchmark/benchmark.h>

#include "games/chess/chess_search.h"
#include "games/chess/rules/fen.h"
#include "games/common/process_random_draw.h"

namespace {

using games::chess::BoardFromFen;
using games::chess::ChessBoard;
using games::chess::ChessSearch;

const ChessBoard& Middlegame() {
    static const ChessBoard board = *BoardFromFen("r2q1rk1/pp1nbppp/2p1pn2/3p1b2/2PP4/2N1PN2/PPQ1BPPP/R1B2RK1");
    return board;
}

void BM_ChessSearchMiddlegame(benchmark::State& state) {
    games::ProcessRandomDraw shuffle;
    ChessSearch search;
    for (auto _ : state) {
        search.Begin(Middlegame(), shuffle);
        benchmark::DoNotOptimize(search.Search(false));
    }
}
BENCHMARK(BM_ChessSearchMiddlegame)->Unit(benchmark::kMicrosecond);

}  // namespace
