// The insertion-ordered map at the dictionary's size: 38,384 short lower-case keys. Build is a
// fresh map filled from copies of the keys (as a table is built at start-up); lookup finds a
// present key by string_view, the way words typed by the player are checked.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "framework/util/insertion_ordered_map.h"

namespace {

constexpr std::size_t kKeys = 38384;

// Distinct words of 3 to 8 letters, in a fixed pseudo-random order.
const std::vector<std::string>& Words() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> out;
        std::unordered_set<std::string> seen;
        std::uint32_t state = 12345;
        auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return state >> 8;
        };
        while (out.size() < kKeys) {
            std::string word(3 + next() % 6, 'a');
            for (char& c : word) c = static_cast<char>('a' + next() % 26);
            if (seen.insert(word).second) out.push_back(word);
        }
        return out;
    }();
    return words;
}

void BM_OrderedMapBuild(benchmark::State& state) {
    const std::vector<std::string>& words = Words();
    for (auto _ : state) {
        fw::InsertionOrderedMap<std::string, int> map;
        int i = 0;
        for (const std::string& word : words) map.Add(word, i++);
        benchmark::DoNotOptimize(map.Count());
    }
    state.SetLabel(std::to_string(words.size()) + " keys");
}
BENCHMARK(BM_OrderedMapBuild)->Unit(benchmark::kMillisecond);

void BM_OrderedMapLookup(benchmark::State& state) {
    const std::vector<std::string>& words = Words();
    fw::InsertionOrderedMap<std::string, int> map;
    int i = 0;
    for (const std::string& word : words) map.Add(word, i++);
    // Probe in a different order from insertion, so the entries are not read in sequence.
    std::vector<std::string_view> probes;
    for (std::size_t k = 0; k < words.size(); ++k) probes.push_back(words[(k * 7919) % words.size()]);
    std::size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.Find(probes[at]));
        if (++at == probes.size()) at = 0;
    }
}
BENCHMARK(BM_OrderedMapLookup);

}  // namespace
