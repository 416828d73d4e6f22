// One frame (update + late update) of 10,000 active objects with one updating component each.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace {

struct Spinner : engine::Behaviour {
    float angle = 0;
    void Update() override { angle += 1.0f; }
    void LateUpdate() override { angle *= 0.999f; }
};

void BM_FrameLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime;
    for (int i = 0; i < count; ++i) engine::SceneObject::Create("o").AddComponent<Spinner>();
    runtime.RunFrames(3);  // starts and merges done
    const auto before = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        runtime.Step();
        ++frames;
    }
    const auto allocations = bench::AllocationCount() - before;
    // An inverted rate is seconds per item; counting items in billions makes it nanoseconds.
    state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(frames) * count * 1e-9,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
