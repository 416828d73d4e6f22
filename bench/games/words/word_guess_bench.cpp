// The word game's guess check: the first opening builds the word dictionary and the valid-guess
// list from it; every key press checks the row. Targets: the build under 30 ms, a check under
// 1 µs without allocating.

#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "games/words/wordguess/valid_guess_list.h"

namespace {

void BM_WordGuessDictionaryBuild(benchmark::State& state) {
    for (auto _ : state) {
        games::wordguess::ValidGuessList list = games::wordguess::ValidGuessList::FromDictionary();
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_WordGuessDictionaryBuild)->Unit(benchmark::kMillisecond);

void BM_WordGuessCheck(benchmark::State& state) {
    const games::wordguess::ValidGuessList list = games::wordguess::ValidGuessList::FromDictionary();
    const char* guesses[] = {"CRANE", "SLATE", "QWXYZ", "Hello", "ZWICK", "ABCDE"};
    std::size_t i = 0;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.Contains(guesses[i++ % 6]));
    }
    state.counters["allocations"] = static_cast<double>(bench::AllocationCount() - before);
}
BENCHMARK(BM_WordGuessCheck)->Unit(benchmark::kNanosecond);

}  // namespace
