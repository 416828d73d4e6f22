// Scene-object pools: 500 cached copies allocated, moved to a board and recycled; localisation:
// lookups of a text with one format argument.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"

namespace {

constexpr int kCopies = 500;

void BM_PoolAllocateRecycle500(benchmark::State& state) {
    engine::Runtime runtime;
    engine::SceneObject& holder = engine::SceneObject::Create("Holder");
    holder.SetActive(false);
    engine::SceneObject& tile = engine::SceneObject::Create("Tile", &holder);
    // With these three parts, every copy of the tile is a tree of four objects.
    for (int i = 0; i < 3; ++i) engine::SceneObject::Create("Part", &tile);
    engine::SceneObject& board = engine::SceneObject::Create("Board");
    fw::SceneObjectPoolMgr& mgr = *fw::SceneObjectPoolMgr::S();
    mgr.AddPool("tiles", &tile, kCopies, kCopies);

    std::vector<engine::SceneObject*> out;
    // Room for a whole batch is taken up front and clear() keeps it, so push_back never
    // reallocates inside the timed loop.
    out.reserve(kCopies);
    std::uint64_t allocateAllocations = 0;
    std::int64_t copies = 0;
    for (auto _ : state) {
        for (int i = 0; i < kCopies; ++i) {
            // The count brackets Allocate alone. Reparenting and recycling are part of the
            // measured time but not of allocs_per_allocate.
            const std::uint64_t before = bench::AllocationCount();
            engine::SceneObject* copy = mgr.Allocate("tiles");
            allocateAllocations += bench::AllocationCount() - before;
            copy->SetParent(&board);
            out.push_back(copy);
        }
        // Recycling starts only when all 500 copies are out, so no Allocate in a batch can be
        // served by a copy returned in that same batch.
        for (engine::SceneObject* copy : out) mgr.Recycle(copy);
        out.clear();
        copies += kCopies;
    }
    // An inverted rate is seconds per counted unit, and counting copies in millions turns that
    // into microseconds per copy. For example, 1,000 copies count as 0.001, and if they take 0.004
    // s the result is 4.
    state.counters["us_per_copy"] = benchmark::Counter(static_cast<double>(copies) * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_allocate"] = static_cast<double>(allocateAllocations) / static_cast<double>(copies);
}
BENCHMARK(BM_PoolAllocateRecycle500)->Unit(benchmark::kMicrosecond);

void BM_LocalisedLookupOneArgument(benchmark::State& state) {
    fw::I18NMgr& mgr = fw::I18NMgr::S();
    fw::I18NMgr::Sources sources;
    // The texts come from memory, so no file access enters the benchmark. Any path other than the
    // English strings yields nullopt.
    sources.loadText = [](std::string_view path) -> std::optional<std::string> {
        if (path != "Localization/English/strings") return std::nullopt;
        return R"([{"key": "Gamepage_Level", "data": "Level {0}"}, {"key": "Gamepage_Easy", "data": "Easy"}])";
    };
    sources.deviceLanguage = [] { return std::string("EN"); };
    mgr.UseSources(std::move(sources));
    std::int64_t lookups = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // The argument changes on each pass, so every lookup has a different text to produce:
            // i = 42 gives "Level 42".
            std::string text = mgr.GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_Level, i);
            benchmark::DoNotOptimize(text);
        }
        lookups += 10000;
    }
    state.counters["us_per_lookup"] = benchmark::Counter(static_cast<double>(lookups) * 1e-6,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The manager is reached through S() and is not owned here, so the sources set above are
    // replaced with empty ones before the next benchmark runs.
    mgr.UseSources({});
}
BENCHMARK(BM_LocalisedLookupOneArgument)->Unit(benchmark::kMillisecond);

}  // namespace
