// A 15 x 15 board recycled and regenerated from a warm tile pool: time per regeneration and the
// tiles the pool had to create while the benchmark ran (0 once warm).

#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "hub/base/square_grid.h"

namespace {

// The object is created with a RectTransform as its transform, which is what makes the static_cast
// on the next line valid.
engine::SceneObject& RectObject(const char* name, engine::Vector2 size, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = engine::SceneObject::CreateWith<engine::RectTransform>(name, parent);
    static_cast<engine::RectTransform&>(o.GetTransform()).Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    return o;
}

void BM_RegenerateSquareGrid15x15(benchmark::State& state) {
    engine::Runtime runtime;
    engine::SceneObject& holder = engine::SceneObject::Create("Holder");
    holder.SetActive(false);
    engine::SceneObject& tile = RectObject("tile", {100, 100}, &holder);
    tile.AddComponent<hub::SquareNode>();
    // The pool is found by name, so the same string must be used here, in GetPool and in both
    // GenerateGrid calls. It is registered with both counts at 0, and the first grid fills it.
    fw::SceneObjectPoolMgr::S()->AddPool("bench_tiles", &tile, 0, 0);
    fw::SceneObjectPool& pool = *fw::SceneObjectPoolMgr::S()->group().GetPool("bench_tiles");
    hub::SquareGrid& grid = RectObject("Grid", {1000, 1000}).AddComponent<hub::SquareGrid>();
    grid.GenerateGrid<hub::SquareNode>("bench_tiles", 15, 15);  // warms the pool
    // Taken after the first grid, so objects_created counts only what the loop adds.
    const int warm = pool.createCount();

    for (auto _ : state) {
        // The tiles must go back to the pool before the next grid asks for its 225; otherwise the
        // pool would have to create new ones.
        grid.Recycle();
        auto rows = grid.GenerateGrid<hub::SquareNode>("bench_tiles", 15, 15);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["objects_created"] = static_cast<double>(pool.createCount() - warm);
    state.counters["tiles"] = 225;
}
BENCHMARK(BM_RegenerateSquareGrid15x15)->Unit(benchmark::kMicrosecond);

}  // namespace
