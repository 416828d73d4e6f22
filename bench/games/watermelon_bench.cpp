// Fruit merging with the box filled to the line (the saved game of
// tests/fixtures/watermelon/full_box.json, restored and continued), the held fruit's aim line
// shown: 600 frames of 1/60 s headless (the frame loop, the physics steps it runs, the fruits'
// picture sync and the aim ray), reported as ms per frame; and, in the same world, the bare
// physics step of those same circles (PhysicsWorld::Simulate alone), reported as ms per step.
// The frame's target is at most 1.5 times the bare step.

#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/render_types.h"
#include "engine/resources/folders.h"
#include "engine/time/time.h"
#include "engine/ui/ui_types.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/runtime/json_helper.h"
#include "framework/runtime/secure_settings.h"
#include "framework/ui/ui_framework_types.h"
#include "framework/ui/ui_mgr.h"
#include "games/arcade/watermelon/watermelon_game_mgr.h"
#include "games/arcade/watermelon/watermelon_panel.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/nav/hub_pages.h"
#include "hub/save_data.h"

namespace {

using games::watermelon::WatermelonCache;
using games::watermelon::WatermelonPanel;

// Links that do nothing: no analytics, advertising or dialogs in the way of the frames.
class QuietLinks final : public hub::HubLinks {
public:
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, int) override {}
    void LogEvent(const std::string&, const std::vector<std::pair<std::string, std::string>>&) override {}
    void AddPlayGames(hub::GameType) override {}
    void SendGameTimes(hub::GameType, float) override {}
    void ShowInterstitial() override {}
    // Returns false and never runs the callback, so anything a caller does only inside it does not
    // happen during the measurement.
    bool ShowReward(std::function<void(bool)>) override { return false; }
    std::vector<hub::GameConfig> GetGameList() override { return {}; }
    void AddCollect(const hub::GameConfig&) override {}
    void RemoveCollect(const hub::GameConfig&) override {}
    float HomeScrollViewCache() override { return 1; }
    void HomeScrollViewCache(float) override {}
    int GetGameLevel(hub::GameType, hub::GameDifficulty) override { return 1; }
    engine::SpritePtr LoadIcon(const std::string&) override { return nullptr; }
    void ShowGameTransition(bool) override {}
    void ShowPageTransition() override {}
    void ShowToast(const std::string&, float) override {}
    void InitGameFinished(const hub::GameConfig*, hub::GameType, hub::GameResult, hub::GameModel, hub::GameDifficulty) override {}
    void ShowRecoverGame(hub::GameType) override {}
    void ShowRestartGame(hub::GameType) override {}
    void ShowGameFailed(hub::GameType, hub::GameDifficulty) override {}
    void ShowConfirmQuit(hub::GameType) override {}
    void RemoveEffect() override {}
    void InitEffectPanel() override {}
    void OpenSettings() override {}
    void OpenFeedback() override {}
    void OpenHelper(const hub::GameConfig&) override {}
};

// Finds the source tree from the path this file was compiled under, two folders up from
// bench/games. The templates and the saved game are read from there at run time, so the tree must
// still be in place when the benchmark runs.
std::filesystem::path Source() { return std::filesystem::path(__FILE__).parent_path() / "../.."; }

// Starts from an empty folder on every call. The old one is removed first because copy_file, used
// below without an overwrite option, throws when its target exists, and because a prefs.db left by
// an earlier run would otherwise be opened again.
std::filesystem::path MakeDir() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tovex-watermelon-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Resources" / "UI");
    return dir;
}

// The page open on the restored full box, continued (Gaming), its aim line shown.
struct FullBox {
    // Members are built in declaration order, and the store's path needs dir, so dir has to stay
    // above prefs. The destructor's body runs before any member is destroyed, so the runtime and
    // the store still exist while it closes the page and detaches them.
    std::filesystem::path dir = MakeDir();
    engine::Runtime runtime;
    engine::PreferenceStore prefs{dir / "prefs.db"};
    WatermelonPanel* panel = nullptr;
    std::size_t fruits = 0;
    // Empty when the world is ready to be measured. The constructor reports trouble here and
    // returns instead of throwing, so the object counts as built and its destructor still undoes
    // the global settings.
    std::string fault;

    FullBox() {
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        fw::RegisterUiFrameworkTypes();
        hub::RegisterHubPages();
        games::watermelon::RegisterWatermelon();
        const std::filesystem::path ui = dir / "Resources" / "UI";
        for (const char* name : {"UIRoot", "WatermelonPanel"}) {
            std::filesystem::copy_file(Source() / "res/Resources/UI" / (std::string(name) + ".tpl.json"), ui / (std::string(name) + ".tpl.json"));
        }
        // Levels run from 1 to kMaxFruitLevel inclusive. The fruit templates come from their own
        // source folder but land beside the panel templates in Resources/UI.
        for (int level = 1; level <= games::watermelon::kMaxFruitLevel; ++level) {
            const std::string file = "Fruit" + std::to_string(level) + ".tpl.json";
            std::filesystem::copy_file(Source() / "res/watermelon" / file, ui / file);
        }
        engine::folders::SetApplicationFolder(dir);
        fw::SecureSettings::Install({"A1b2C3d4E5f6G7h8", "", ""});
        // The preferences keep using this member's address, which is why the destructor sets the
        // store back to null before prefs is destroyed.
        fw::CSecurePrefs::UseStore(&prefs);
        hub::SetLinks(std::make_unique<QuietLinks>());
        std::ifstream in(Source() / "tests/fixtures/watermelon/full_box.json");
        std::stringstream text;
        text << in.rdbuf();
        const std::optional<WatermelonCache> cache = fw::JsonHelper::ToObject<WatermelonCache>(text.str());
        if (!cache) {
            fault = "the fixture saved game does not read";
            return;
        }
        // The saved game must be stored before the page opens, and under the same difficulty that
        // OpenPanel receives below (Easy), so that the page finds it.
        hub::SaveData::SaveWatermelonGameCache(hub::GameDifficulty::Easy, *cache);
        fw::UIMgr& mgr = *fw::UIMgr::S();
        mgr.OpenPanel<WatermelonPanel>({std::any(hub::GameConfig{}), std::any(hub::GameDifficulty::Easy), std::any(hub::GameModel::None)});
        // The page may need several frames to open, so frames are run until it reports open. The
        // limit is 10 seconds of real time, not a number of frames, because the loop yields to
        // other threads between steps.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < limit) {
            panel = mgr.FindPanel<WatermelonPanel>();
            if (panel && panel->hasOpen()) break;
            // Forgets a page that was found but is not open yet, so that after the time limit a
            // null pointer means failure in both cases: no page, or one that never finished
            // opening.
            panel = nullptr;
            runtime.Step(1.0f / 60);
            std::this_thread::yield();
        }
        if (!panel) {
            fault = "the page did not open";
            return;
        }
        // The event goes out only once the page is open. The 60 frames that follow give the game
        // one simulated second before the fruits are counted and the timing starts.
        fw::TSingleton<fw::EnumEventSystem>::S().Send(hub::GameEvent::ContinueGame);
        for (int i = 0; i < 60; ++i) runtime.Step(1.0f / 60);
        fruits = games::watermelon::WatermelonGameMgr::S().GetFruits().size();
        if (fruits < 25) fault = "the box holds " + std::to_string(fruits) + " fruits, not a full box";
    }
    // Undoes the global state in order: the page is closed and one frame is run while the links,
    // the store and the resource folder are still in place, and only then are those detached. The
    // last removal takes an error_code because an exception leaving a destructor would end the
    // program.
    ~FullBox() {
        fw::UIMgr::S()->ClosePanel<WatermelonPanel>();
        runtime.Step(1.0f / 60);
        hub::SetLinks(nullptr);
        hub::GameHelper::ClearGamePanels();
        fw::CSecurePrefs::UseStore(nullptr);
        engine::folders::SetApplicationFolder({});
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

// Builds one world and keeps it for all iterations, so each pass goes on from where the previous
// one left the fruits. The two sums are timed by hand because the library's own figure covers a
// whole pass of 600 frames, not one frame.
void BM_WatermelonFullBoxFrames(benchmark::State& state) {
    FullBox box;
    if (!box.fault.empty()) {
        state.SkipWithError(box.fault.c_str());
        return;
    }
    double frameSeconds = 0;
    double stepSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 600; ++i) box.runtime.Step(1.0f / 60);
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Keeps the bare steps out of the time the library reports. They still advance the same
        // world, so the next pass starts from the positions they leave.
        state.PauseTiming();
        // The bare step of the same circles, 500 of them (as many as 600 frames run).
        engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
        const auto bare = std::chrono::steady_clock::now();
        for (int i = 0; i < 500; ++i) world.Simulate(engine::FrameTime::kFixedDeltaTime);
        stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - bare).count();
        state.ResumeTiming();
    }
    // Divides the summed time by all frames run. With 3 iterations, 1.8 s in total gives 1800 ms /
    // 1800 frames = 1 ms per frame.
    const double frameMs = frameSeconds * 1000 / (600.0 * static_cast<double>(state.iterations()));
    const double stepMs = stepSeconds * 1000 / (500.0 * static_cast<double>(state.iterations()));
    state.counters["fruits"] = static_cast<double>(box.fruits);
    state.counters["ms_per_frame"] = frameMs;
    state.counters["ms_per_bare_step"] = stepMs;
    // Reports 0 when no step time was measured, which avoids a division by zero. A frame of 1.2 ms
    // over a step of 1.0 ms gives 1.2.
    state.counters["frame_over_step"] = stepMs > 0 ? frameMs / stepMs : 0;
}
BENCHMARK(BM_WatermelonFullBoxFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
