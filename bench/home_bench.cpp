// The home page with 27 game tiles and the coming-soon tile, headless at 1080x1920: building it
// (the page opened and its tiles made from the loaded template) and an idle home frame (frame
// loop and the drawing check, nothing changed). The peak resident memory is reported with both.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <memory>
#include <thread>

#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/headless_backend.h"
#include "engine/render/render_service.h"
#include "engine/render/render_types.h"
#include "engine/resources/folders.h"
#include "engine/ui/ui_types.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/secure_settings.h"
#include "framework/ui/ui_framework_types.h"
#include "framework/ui/ui_mgr.h"
#include "hub/game_list_mgr.h"
#include "hub/home/home_panel.h"
#include "hub/nav/hub_pages.h"

namespace {

long PeakRssKb() {
    long kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
        }
        std::fclose(f);
    }
    return kb;
}

std::filesystem::path MakeDir() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tovex-home-bench";
    std::filesystem::create_directories(dir);
    return dir;
}

// A resource folder with the shipped UI templates and a list of 27 games; a rendering back end.
struct HomeWorld {
    std::filesystem::path dir = MakeDir();
    engine::Runtime runtime;
    engine::PreferenceStore prefs{dir / "prefs.db"};
    engine::RenderService& render = runtime.Service<engine::RenderService>();

    explicit HomeWorld(int width = 1080, int height = 1920, int threads = -1) {
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        fw::RegisterUiFrameworkTypes();
        hub::RegisterHubPages();
        const std::filesystem::path ui = dir / "Resources" / "UI";
        std::filesystem::create_directories(ui);
        std::filesystem::create_directories(dir / "Resources" / "Config");
        const std::filesystem::path shipped = std::filesystem::path(__FILE__).parent_path() / "../res/Resources/UI";
        for (const char* name : {"UIRoot", "HomePanel"}) {
            std::filesystem::copy_file(shipped / (std::string(name) + ".tpl.json"), ui / (std::string(name) + ".tpl.json"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        std::ofstream list(dir / "Resources" / "Config" / "game_config.json");
        list << "[";
        for (int i = 1, n = 0; i <= 29; ++i) {
            if (i == 11 || i == 16) continue;
            const std::string type(fw::EnumToString(static_cast<hub::GameType>(i)));
            list << (n++ ? "," : "") << R"({"id": )" << i << R"(, "type": ")" << type << R"(", "title": ")" << type
                 << R"(", "background": "#FFFFFF"})";
        }
        list << "]";
        list.close();
        engine::folders::SetApplicationFolder(dir);
        fw::SecureSettings::Install({"A1b2C3d4E5f6G7h8", "", ""});
        fw::CSecurePrefs::UseStore(&prefs);
        hub::GameListMgr::InitGameList();
        render.SetBackend(std::make_unique<engine::HeadlessBackend>(width, height, threads));
        fw::UIMgr::S();
        runtime.Step();
    }
    ~HomeWorld() {
        fw::CSecurePrefs::UseStore(nullptr);
        engine::folders::SetApplicationFolder({});
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    hub::HomePanel* Open() {
        fw::UIMgr& mgr = *fw::UIMgr::S();
        mgr.OpenPanel<hub::HomePanel>();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < limit) {
            hub::HomePanel* home = mgr.FindPanel<hub::HomePanel>();
            if (home && home->hasOpen()) return home;
            runtime.Step();
            std::this_thread::yield();
        }
        return nullptr;
    }
};

}  // namespace

// Opening the home page until it is shown with its tiles (the template stays loaded after the
// first opening, as in the application, where the page is built anew at every return home).
static void BM_HomeBuild(benchmark::State& state) {
    HomeWorld world;
    std::size_t tiles = 0;
    for (auto _ : state) {
        hub::HomePanel* home = world.Open();
        if (!home) {
            state.SkipWithError("the home page did not open");
            return;
        }
        tiles = home->_list.size();
        world.render.Render();
        state.PauseTiming();
        fw::UIMgr::S()->ClosePanel<hub::HomePanel>();
        world.runtime.Step();
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["peak_rss_MiB"] = static_cast<double>(PeakRssKb()) / 1024.0;
}
BENCHMARK(BM_HomeBuild)->Unit(benchmark::kMillisecond)->Iterations(20);

// One redrawn home frame in the software renderer (the frame loop's step, then the whole frame
// drawn as if something had changed), at full and at half size, on the rasteriser's worker threads
// (the machine's default) and on the calling thread alone.
static void BM_HomeRedrawnFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), threads = static_cast<int>(state.range(1));
    HomeWorld world(width, width * 16 / 9, threads);
    if (!world.Open()) {
        state.SkipWithError("the home page did not open");
        return;
    }
    for (int i = 0; i < 30; ++i) world.runtime.Step(1.0f / 60);
    for (auto _ : state) {
        world.runtime.Step(1.0f / 60);
        world.render.Render();
    }
    state.counters["threads"] = threads < 0 ? engine::SoftwareRasterizer::DefaultThreads() + 1 : threads + 1;
    state.counters["peak_rss_MiB"] = static_cast<double>(PeakRssKb()) / 1024.0;
}
BENCHMARK(BM_HomeRedrawnFrame)
    ->ArgNames({"width", "workers"})
    ->Args({1080, -1})
    ->Args({540, -1})
    ->Args({1080, 0})
    ->Args({540, 0})
    ->Unit(benchmark::kMillisecond);

// One idle frame at home: the frame loop and the drawing check, nothing changed.
static void BM_HomeIdleFrame(benchmark::State& state) {
    HomeWorld world;
    if (!world.Open()) {
        state.SkipWithError("the home page did not open");
        return;
    }
    for (int i = 0; i < 30; ++i) {
        world.runtime.Step(1.0f / 60);
        world.render.RenderIfNeeded();
    }
    const auto drawn = world.render.FramesDrawn();
    for (auto _ : state) {
        world.runtime.Step(1.0f / 60);
        world.render.RenderIfNeeded();
    }
    state.counters["frames_drawn"] = static_cast<double>(world.render.FramesDrawn() - drawn);
    state.counters["peak_rss_MiB"] = static_cast<double>(PeakRssKb()) / 1024.0;
}
BENCHMARK(BM_HomeIdleFrame)->Unit(benchmark::kMicrosecond);
