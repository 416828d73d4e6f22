// Sudoku generation on one thread, per difficulty (the cleared count drawn per puzzle as a game
// draws it), beside the outside solver's own generator on the same machine. Targets: Easy and
// Medium at least ten times the outside generator's rate; Hard's 99th percentile over 1,000
// puzzles under the 0.7 s the cover stays up; every puzzle with one solution.
//
// BM_SudokuGenerate/<1..3> report puzzles per second (items) and, over its own run of 1,000
// puzzles, the p99 in ms and the unique share as counters; BM_QqwingGenerate500 runs
// `qqwing --generate 500 --one-line` and reports its puzzles per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/util/random_helper.h"
#include "games/logic/sudoku/sudoku_helper.h"
#include "tests/support/referee.h"

namespace {

using games::sudoku::SudokuHelper;

void BM_SudokuGenerate(benchmark::State& state) {
    const auto difficulty = static_cast<hub::GameDifficulty>(state.range(0));
    fw::RandomHelper::Seed(1);
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const auto made = SudokuHelper::MakePuzzle({seed, seed ^ 0x5DEECE66Dull, SudokuHelper::GetEmptyTileCount(difficulty)});
        benchmark::DoNotOptimize(made);
        ++seed;
    }
    state.SetItemsProcessed(state.iterations());

    // The tail and the unique share over 1,000 puzzles, outside the timed loop.
    std::vector<double> ms;
    int unique = 0;
    for (int i = 0; i < 1000; ++i, ++seed) {
        const auto start = std::chrono::steady_clock::now();
        const auto made = SudokuHelper::MakePuzzle({seed, seed ^ 0x5DEECE66Dull, SudokuHelper::GetEmptyTileCount(difficulty)});
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        unique += games::sudoku::CountSolutions(made.puzzle, 2) == 1;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p99_ms"] = ms[989];
    state.counters["max_ms"] = ms.back();
    state.counters["unique_pct"] = unique / 10.0;
}
BENCHMARK(BM_SudokuGenerate)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BM_QqwingGenerate500(benchmark::State& state) {
    const auto qqwing = tovex_test::FindReferee("qqwing");
    if (!qqwing) {
        state.SkipWithError(tovex_test::MissingReferee("qqwing").c_str());
        return;
    }
    const std::string command = qqwing->string() + " --generate 500 --one-line";
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[256];
        int lines = 0;
        while (pipe && std::fgets(buffer, sizeof buffer, pipe)) ++lines;
        if (pipe) pclose(pipe);
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_QqwingGenerate500)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
