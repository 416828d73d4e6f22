// The recycling scroll list's frame cost: 10,000 items in a 1080 x 1920 view of 160-unit rows (an
// image each), scrolled one row per frame, down to the end and back. Each frame one row enters and
// one leaves; cells come from the list's pool and the engine's layout and mesh rebuilds of the
// moved cells reuse their buffers, so a frame allocates nothing in steady state.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/loop_scroll/list_view.h"

namespace {

using namespace engine;

constexpr int kItems = 10000;
constexpr float kRow = 160;

struct LoopScreen {
    Runtime runtime;
    fw::ListView* list = nullptr;
    std::int64_t updates = 0;

    LoopScreen() {
        SceneObject::Create("Camera").AddComponent<Camera>();
        SceneObject& canvas = SceneObject::CreateWith<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& root = SceneObject::CreateWith<RectTransform>("List", &canvas);
        static_cast<RectTransform&>(root.GetTransform()).SetSizeDelta({1080, 1920});
        SceneObject& content = SceneObject::CreateWith<RectTransform>("Content", &root);
        auto& contentRect = static_cast<RectTransform&>(content.GetTransform());
        contentRect.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        content.AddComponent<VerticalLayoutGroup>().childForceExpandHeight = false;
        content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

        SceneObject& cell = SceneObject::CreateWith<RectTransform>("Cell");
        cell.AddComponent<LayoutElement>().SetPreferredSize({1080, kRow});
        cell.AddComponent<Image>().SetColor({0.2f, 0.4f, 0.8f, 1});
        cell.SetActive(false);

        list = &root.AddComponent<fw::ListView>();
        list->m_Direction = fw::ListView::eDirection::kVertical;
        list->m_Horizontal = false;
        list->m_Content = &contentRect;
        list->m_TemplateObject = &cell;
        list->totalCount = kItems;
        list->cellUpdateDelegate = [this](RectTransform&, int) { ++updates; };
        list->RefillCells(0);
        runtime.RunFrames(30);
    }

    // One row down (or up at the far end): the content moves by one row pitch.
    void ScrollOneRow(int& direction) {
        if (list->itemTypeEnd >= kItems) direction = -1;
        if (list->itemTypeStart <= 0) direction = 1;
        RectTransform& c = *list->m_Content;
        c.SetAnchoredPosition(c.AnchoredPosition() + Vector2{0, kRow * static_cast<float>(direction)});
        runtime.Step();
    }
};

void BM_LoopScrollOneRowPerFrame(benchmark::State& state) {
    LoopScreen s;
    int direction = 1;
    // One round trip, down to the far end and back, fills the pool to its peak (the far end holds
    // more cells than the middle) and grows every reused buffer; what follows is steady state.
    do s.ScrollOneRow(direction);
    while (direction == 1);
    do s.ScrollOneRow(direction);
    while (direction == -1);
    const auto& stats = CanvasUpdateRegistry::Get().GetStats();
    const auto meshes = stats.graphicRebuilds;
    const auto allocations = bench::AllocationCount();
    const auto updates = s.updates;
    std::int64_t frames = 0;
    for (auto _ : state) {
        s.ScrollOneRow(direction);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(bench::AllocationCount() - allocations) / double(frames);
    state.counters["cells_filled_per_frame"] = double(s.updates - updates) / double(frames);
    state.counters["mesh_rebuilds_per_frame"] = double(stats.graphicRebuilds - meshes) / double(frames);
    state.counters["cells"] = double(s.list->m_Content->Owner().ChildCount());
}
BENCHMARK(BM_LoopScrollOneRowPerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
