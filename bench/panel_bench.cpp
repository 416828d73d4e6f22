// Ten open panels of ten canvases each: a frame with nothing dirty (the manager walks nothing)
// and a full re-sort with every panel marked for renumbering.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "framework/ui/abstract_panel.h"
#include "engine/resources/folders.h"
#include "framework/ui/ui_framework_types.h"
#include "framework/ui/ui_mgr.h"

namespace {

// Templates in a temporary folder: the shipped UI root and ten panels of ten canvases.
struct PanelScene {
    std::filesystem::path dir;
    // Declared after dir and before panels, so it outlives the panel pointers. The destructor body
    // deletes the folder first, while the runtime is still alive.
    engine::Runtime runtime;
    std::vector<fw::AbstractPanel*> panels;

    PanelScene() {
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        fw::RegisterUiFrameworkTypes();
        dir = std::filesystem::temp_directory_path() / "tovex-panel-bench";
        const std::filesystem::path ui = dir / "Resources" / "UI";
        std::filesystem::create_directories(ui);
        // Found relative to this source file's path as the compiler recorded it, so the source
        // tree must still be reachable at run time.
        std::filesystem::copy_file(std::filesystem::path(__FILE__).parent_path() / "../res/Resources/UI/UIRoot.tpl.json",
                                   ui / "UIRoot.tpl.json", std::filesystem::copy_options::overwrite_existing);
        std::string children;
        // k runs from 1 to 9, giving nine child canvases C1 to C9. The Canvas on the panel itself
        // is the tenth. A comma goes before every child but the first, which keeps the JSON array
        // valid.
        for (int k = 1; k < 10; ++k)
            children += std::string(k > 1 ? "," : "") + R"({"name": "C)" + std::to_string(k) + R"(", "components": [{"$type": "Canvas"}]})";
        for (int i = 0; i < 10; ++i) {
            // The temporary stream closes at the end of the statement, so each template is
            // complete on disk before any panel is opened.
            std::ofstream(ui / ("BenchPanel" + std::to_string(i) + ".tpl.json"))
                << R"({"transform": {"$type": "RectTransform"}, "components": [{"$type": "AbstractPanel"}, {"$type": "Canvas"}], "children": [)"
                << children << "]}";
        }
        engine::folders::SetApplicationFolder(dir);
        fw::UIMgr& mgr = *fw::UIMgr::S();
        for (int i = 0; i < 10; ++i) {
            const std::string name = "BenchPanel" + std::to_string(i);
            const std::int32_t id = fw::UIDataTable::IdOf(name);
            fw::UIDataTable::AddPanelData(id, name, std::nullopt, true, 0);
            // The callback may run during a later Step and writes through this, so the scene must
            // stay at the same address while loads are pending. A null panel is not counted, and
            // the wait below then runs to its time limit.
            mgr.OpenPanel(id, fw::PanelType::Auto, [this](fw::AbstractPanel* p) {
                if (p) panels.push_back(p);
            });
        }
        // Loads finish on workers: wait in real time, at most ten seconds.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Time can run out with fewer than ten panels. The benchmarks still run then, and their
        // "panels" counter shows how many were really open.
        while (panels.size() < 10 && std::chrono::steady_clock::now() < limit) {
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        runtime.RunFrames(3);
    }
    ~PanelScene() {
        // The error_code overload reports failure without throwing, since an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

}  // namespace

static void BM_PanelCleanFrame(benchmark::State& state) {
    PanelScene scene;
    fw::UIMgr& mgr = *fw::UIMgr::S();
    // Read after the scene is built, so sorting done while the panels opened is left out. A
    // "resorts" of 0 shows that no timed call did a re-sort.
    const std::uint64_t before = mgr.ReSortCount();
    for (auto _ : state) mgr.ReSortIfDirty();
    state.counters["resorts"] = static_cast<double>(mgr.ReSortCount() - before);
    state.counters["panels"] = static_cast<double>(scene.panels.size());
}
BENCHMARK(BM_PanelCleanFrame);

static void BM_PanelFullReSort(benchmark::State& state) {
    PanelScene scene;
    fw::UIMgr& mgr = *fw::UIMgr::S();
    for (auto _ : state) {
        // The marks are set again in each iteration, because a pass with nothing dirty would
        // measure the clean path instead. The cost of marking is therefore part of the time.
        for (fw::AbstractPanel* p : scene.panels) p->SetSortingOrderDirty();
        mgr.SetPanelSortingOrderDirty();
        mgr.ReSortIfDirty();
    }
    state.counters["panels"] = static_cast<double>(scene.panels.size());
}
BENCHMARK(BM_PanelFullReSort);
