// 10,000 running tweens updated per frame: time per tween update and heap allocations per frame in
// steady state. Two cases: local moves of transforms, and plain float values through a getter and a
// setter (the cost of the tween machinery alone).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace {

void Report(benchmark::State& state, int count, std::int64_t frames, std::uint64_t allocations) {
    // An inverted rate is seconds per item; counting items in billions makes it nanoseconds.
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(frames) * count * 1e-9,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

void BM_TweenLocalMoves(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime;
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = engine::SceneObject::Create("o").GetTransform();
        engine::DoLocalMove(t, {100.0f + i % 7, 50, 0}, 0.5f + 0.001f * (i % 100))
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutQuad);
    }
    runtime.RunFrames(3);  // started, list settled
    const auto before = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        runtime.Step();
        ++frames;
    }
    Report(state, count, frames, bench::AllocationCount() - before);
}
BENCHMARK(BM_TweenLocalMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TweenFloats(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime;
    std::vector<float> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        engine::Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * (i % 100))
            .SetLoops(-1, engine::LoopType::Restart);
    }
    runtime.RunFrames(3);
    const auto before = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        runtime.Step();
        ++frames;
    }
    Report(state, count, frames, bench::AllocationCount() - before);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenFloats)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
