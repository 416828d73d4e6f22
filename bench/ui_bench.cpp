// The UI's frame cost on a screen of 2,000 graphics (1,000 images and 1,000 texts in 200 rows of a
// vertical list): a frame where one text changes (its layout root and its mesh rebuild), a frame
// where nothing changes (no rebuild at all), and collecting the draw list of the whole screen.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

// One populated screen for a benchmark to run against. The constructor builds the objects and
// keeps plain pointers to those the benchmarks touch: the canvas, the camera and the texts. The
// runtime is the first member, so it exists before the constructor body creates any object.
struct Screen {
    Runtime runtime;
    Canvas* canvas = nullptr;
    Camera* camera = nullptr;
    std::vector<Text*> texts;

    Screen() {
        camera = &SceneObject::Create("Camera").AddComponent<Camera>();
        SceneObject& root = SceneObject::CreateWith<RectTransform>("Canvas");
        canvas = &root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        SceneObject& list = SceneObject::CreateWith<RectTransform>("List", &root);
        // The cast holds because the list was created with a RectTransform as its transform.
        static_cast<RectTransform&>(list.GetTransform()).Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        list.AddComponent<VerticalLayoutGroup>();
        for (int r = 0; r < 200; ++r) {
            SceneObject& row = SceneObject::CreateWith<RectTransform>("Row", &list);
            row.AddComponent<HorizontalLayoutGroup>();
            for (int c = 0; c < 5; ++c) {
                SceneObject& img = SceneObject::CreateWith<RectTransform>("Icon", &row);
                img.AddComponent<Image>().SetColor({0.2f, 0.4f, 0.8f, 1});
                SceneObject& label = SceneObject::CreateWith<RectTransform>("Label", &row);
                Text& t = label.AddComponent<Text>();
                t.SetFontSize(24);
                // The number equals the text's index in texts: row 100, column 0 gives "Item 500",
                // which is texts[500].
                t.SetText("Item " + std::to_string(r * 5 + c));
                texts.push_back(&t);
            }
        }
        // Running frames here lets the first rebuilds happen before a benchmark reads its
        // baselines, which keeps set-up work out of the per-frame figures.
        runtime.RunFrames(3);
    }
};

void BM_UiOneTextChanges(benchmark::State& state) {
    Screen s;
    const auto& stats = CanvasUpdateRegistry::Get().GetStats();
    // These are copies taken after set-up while stats is a reference, so the subtraction after the
    // loop covers the measured frames alone.
    const auto layouts = stats.layoutRebuilds, meshes = stats.graphicRebuilds;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // The strings alternate, "Score 12,345" on even frames and "Score 1,234" on odd ones, so
        // the text differs from the previous one on every pass. One fixed string would be a change
        // on the first pass only.
        s.texts[500]->SetText(frames % 2 ? "Score 1,234" : "Score 12,345");
        s.runtime.Step();
        ++frames;
    }
    state.counters["layout_rebuilds_per_frame"] = double(stats.layoutRebuilds - layouts) / double(frames);
    state.counters["mesh_rebuilds_per_frame"] = double(stats.graphicRebuilds - meshes) / double(frames);
}
BENCHMARK(BM_UiOneTextChanges)->Unit(benchmark::kMicrosecond);

void BM_UiNothingChanges(benchmark::State& state) {
    Screen s;
    const auto& stats = CanvasUpdateRegistry::Get().GetStats();
    const auto layouts = stats.layoutRebuilds, meshes = stats.graphicRebuilds;
    // Read after the screen is built, so the allocations of building it are not counted.
    const auto allocations = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        s.runtime.Step();
        ++frames;
    }
    state.counters["layout_rebuilds_per_frame"] = double(stats.layoutRebuilds - layouts) / double(frames);
    state.counters["mesh_rebuilds_per_frame"] = double(stats.graphicRebuilds - meshes) / double(frames);
    state.counters["allocs_per_frame"] = double(bench::AllocationCount() - allocations) / double(frames);
}
BENCHMARK(BM_UiNothingChanges)->Unit(benchmark::kMicrosecond);

void BM_UiCollectDrawList(benchmark::State& state) {
    Screen s;
    DrawList list;
    for (auto _ : state) {
        // The same list is refilled on every pass; clearing it first makes the items counter the
        // size of one collection, not a running total.
        list.Clear();
        s.canvas->Collect(*s.camera, list);
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.counters["items"] = double(list.Items().size());
}
BENCHMARK(BM_UiCollectDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
