// The timer service's frame update with 10,000 pending timers of which 100 come due each frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/alloc_counter.h"
#include "engine/core/runtime.h"
#include "framework/runtime/timer.h"

namespace {

constexpr int kPending = 10000;
constexpr int kDuePerFrame = 100;
constexpr int kPhases = kPending / kDuePerFrame;
// Half a frame short of kPhases frames, so each timer comes due exactly kPhases frames after it
// was posted (due means strictly earlier than the frame's time).
constexpr float kDelay = (kPhases - 0.5f) / 60.0f;

// Fills the service: 100 timers posted on each of 100 frames, so their due frames are staggered.
template <class Post>
void Fill(engine::Runtime& runtime, Post post) {
    for (int phase = 0; phase < kPhases; ++phase) {
        for (int i = 0; i < kDuePerFrame; ++i) post();
        runtime.Step();
    }
    runtime.RunFrames(2 * kPhases);  // every timer fired and was re-posted at least once
}

void Report(benchmark::State& state, std::int64_t frames, std::uint64_t allocations, std::int64_t fired) {
    // An inverted rate is seconds per item; counting frames in millions makes it microseconds.
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(frames) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["fired_per_frame"] = static_cast<double>(fired) / static_cast<double>(frames);
}

// Repeating timers: each firing re-posts the same item.
void BM_TimerRepeating(benchmark::State& state) {
    engine::Runtime runtime;
    fw::Timer& timer = *fw::Timer::S();
    std::int64_t fired = 0;
    Fill(runtime, [&] { timer.Post2Really([&fired](int) { ++fired; }, kDelay, -1); });
    fired = 0;
    const auto before = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        runtime.Step();
        ++frames;
    }
    Report(state, frames, bench::AllocationCount() - before, fired);
}
BENCHMARK(BM_TimerRepeating)->Unit(benchmark::kMicrosecond);

// One-shot timers: each firing posts a new timer, so items cycle through the pool and the id map.
void BM_TimerOneShot(benchmark::State& state) {
    engine::Runtime runtime;
    fw::Timer& timer = *fw::Timer::S();
    std::int64_t fired = 0;
    struct Repost {
        fw::Timer* timer;
        std::int64_t* fired;
        void operator()(int) const {
            ++*fired;
            timer->Post2Scale(*this, kDelay);
        }
    };
    const Repost repost{&timer, &fired};
    Fill(runtime, [&] { timer.Post2Scale(repost, kDelay); });
    fired = 0;
    const auto before = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        runtime.Step();
        ++frames;
    }
    Report(state, frames, bench::AllocationCount() - before, fired);
}
BENCHMARK(BM_TimerOneShot)->Unit(benchmark::kMicrosecond);

}  // namespace
