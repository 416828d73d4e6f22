#include "engine/app/application.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/anim/anim_types.h"
#include "engine/app/demo_scene.h"
#include "engine/app/frame_pacer.h"
#include "engine/app/input_script.h"
#include "engine/async/thread_pool.h"
#include "engine/net/http_workers.h"
#include "engine/resources/async_loads.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_types.h"
#include "engine/platform/screen.h"
#include "engine/ui/event_system.h"
#include "engine/core/input_sink.h"
#include "engine/core/log.h"
#include "engine/physics/physics_types.h"
#include "engine/platform/platform_random.h"
#include "engine/render/headless_backend.h"
#include "engine/render/png_io.h"
#include "engine/render/render_types.h"
#include "engine/render/render_service.h"
#include "engine/render/window_backend.h"
#include "engine/resources/folders.h"
#include "engine/vendor/ad_overlay.h"
#include "engine/vendor/vendor_config.h"
#include "engine/vendor/vendor_sdks.h"
#include "engine/vendor/vendor_ticker.h"

namespace engine {
namespace {

bool ParseSize(const std::string& text, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
    w = a, h = b;
    return true;
}

// The SDK stand-ins of one run: installed for the run's runtime, ended before it (callbacks stop
// before the scene goes; the event log is closed).
class RunSdks {
public:
    // `named`: the configuration of --vendor-config, else the data folder's file is read.
    RunSdks(Runtime& runtime, std::optional<vendor::VendorConfig> named) {
        const std::filesystem::path data = folders::DataFolder();
        vendor::VendorConfig config =
            named ? std::move(*named) : vendor::LoadVendorConfig(data / vendor::VendorConfig::kFileName);
        // Event log times come from the runtime's clock: virtual in headless runs.
        vendor::InstallSdks(std::make_unique<vendor::VendorSdks>(
            data, std::move(config), [&runtime] { return runtime.WallClock().NowUtcMicros() / 1000; }));
        runtime.Service<vendor::VendorTicker>();
        runtime.Service<vendor::AdOverlay>();
    }
    ~RunSdks() { vendor::InstallSdks(nullptr); }
    RunSdks(const RunSdks&) = delete;
    RunSdks& operator=(const RunSdks&) = delete;
};

// Writes the frame as it stands to `file`; false (logged) when there is none or the file cannot be
// written. The log names the file as the run asked for it (`name`).
bool SaveScreenshot(RenderService& render, const std::string& name, const std::filesystem::path& file) {
    TexturePtr frame = render.Capture();
    if (!frame) {
        log::Error("No frame to save as {}", name);
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto saved = SavePng(*frame, file.string());
    if (!saved.Ok()) {
        log::Error("{}", saved.Error());
        return false;
    }
    if (file.string() == name) {
        log::Info("Screenshot {} ({}x{})", name, frame->Width(), frame->Height());
    } else {
        log::Info("Screenshot {} ({}x{}) in {}", name, frame->Width(), frame->Height(), file.parent_path().string());
    }
    return true;
}

}  // namespace

std::filesystem::path ScriptScreenshotPath(const AppOptions& options, const std::string& name) {
    const std::filesystem::path given(name);
    if (given.is_absolute()) return given;
    const std::filesystem::path folder = options.screenshotDir.empty() ? folders::DataFolder() / "screenshots"
                                                                       : std::filesystem::absolute(options.screenshotDir);
    return folder / given;
}

std::variant<AppOptions, int> ParseAppOptions(int argc, const char* const* argv) {
    AppOptions o;
    CLI::App app{"Tovex Games", "tovex-games"};
    int frames = -1;
    double seconds = -1;
    std::uint32_t seed = 0;
    std::string window;
    app.add_flag("--headless", o.headless, "Run without a window (software rendering, virtual clock)");
    auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames")->check(CLI::Range(0, 1000000000));
    auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after T seconds (virtual when headless)")
                           ->check(CLI::Range(0.0, kMaxRunSeconds));
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame");
    app.add_option("--script", o.script, "Play an input script")->check(CLI::ExistingFile);
    app.add_option("--screenshot-dir", o.screenshotDir,
                   "Folder of the script's screenshots (default: screenshots in the data folder)");
    app.add_option("--data-dir", o.dataDir, "Data folder");
    app.add_option("--vendor-config", o.vendorConfig, "SDK stand-in configuration (JSON)")->check(CLI::ExistingFile);
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random sources");
    app.add_option("--window", window, "Window (or headless surface) size, WxH");
    app.add_flag("--software", o.softwareRenderer, "Use SDL's software renderer in the window");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "tovex-games: %s\n", e.what());
        return 2;
    }
    if (*framesOpt) o.frames = frames;
    if (*secondsOpt) {
        // The range check lets NaN through: no comparison with it fails.
        if (!std::isfinite(seconds)) {
            std::fprintf(stderr, "tovex-games: --seconds takes a number from 0 to %.0f (got \"%s\")\n", kMaxRunSeconds,
                         secondsOpt->as<std::string>().c_str());
            return 2;
        }
        o.seconds = seconds;
    }
    if (*seedOpt) o.seed = seed;
    if (!window.empty() && !ParseSize(window, o.width, o.height)) {
        std::fprintf(stderr, "tovex-games: --window takes WxH, 16 to 16384 each (got \"%s\")\n", window.c_str());
        return 2;
    }
    return o;
}

int RunApplication(const AppOptions& options, const FirstScene& firstScene) {
    std::vector<ScriptStep> steps;
    if (!options.script.empty()) {
        auto loaded = LoadInputScript(options.script);
        if (!loaded) {
            std::fprintf(stderr, "tovex-games: %s\n", loaded.Error().c_str());
            return 2;
        }
        steps = std::move(loaded).Value();
    }
    std::optional<vendor::VendorConfig> vendorConfig;
    if (!options.vendorConfig.empty()) {
        auto read = vendor::ReadVendorConfig(options.vendorConfig);
        if (!read) {
            std::fprintf(stderr, "tovex-games: %s\n", read.Error().c_str());
            return 2;
        }
        vendorConfig = std::move(read).Value();
    }

    std::unique_ptr<RenderBackend> backend;
    if (options.headless) {
        backend = std::make_unique<HeadlessBackend>(options.width, options.height);
    } else {
        WindowBackend::Settings settings;
        settings.width = options.width;
        settings.height = options.height;
        settings.software = options.softwareRenderer;
        auto opened = WindowBackend::Open(settings);
        if (!opened) {
            std::fprintf(stderr, "tovex-games: %s; run with --headless to play without a window\n", opened.Error().c_str());
            return 2;
        }
        backend = std::move(opened).Value();
    }
    if (!options.dataDir.empty()) folders::SetDataFolder(options.dataDir);
    // The engine log also goes to a file in the data folder.
    const std::filesystem::path logFolder = folders::DataFolder() / "logs";
    std::error_code ignored;
    std::filesystem::create_directories(logFolder, ignored);
    if (!log::SetFile((logFolder / "tovex-games.log").string())) log::Warning("No log file in {}", logFolder.string());
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    RegisterAudioTypes();
    RegisterAnimTypes();

    RuntimeOptions ro;
    ro.virtualClock = options.headless;
    Runtime runtime(ro);
    runtime.Service<LaunchSettings>().options = options;
    auto& render = runtime.Service<RenderService>();
    RenderBackend* device = backend.get();
    if (auto* window = dynamic_cast<WindowBackend*>(device)) window->ReportScreen(runtime);
    render.SetBackend(std::move(backend));
    // Headless runs keep the silent audio device (same timing, no sound). A window opens the
    // sound card once its first picture is up (looking for one can take a good part of a second),
    // so sounds start on the silent device.
    runtime.Service<AudioMixer>();
    bool audioOpened = options.headless;
    // The engine's random source; the layers above seed theirs from LaunchSettings (N+1, N+2).
    if (options.seed) random::Seed(*options.seed);
    auto& input = runtime.Service<InputHub>();
    input.SetLocator(LocateNodeOnScreen);
    // The UI's event system takes pointers and keys (and the script's named-node locator) from here on.
    auto& events = runtime.Service<EventSystem>();
    auto* window = dynamic_cast<WindowBackend*>(device);
    // Shown ads go on the UI overlay, in the window and in headless screenshots.
    RunSdks sdks(runtime, std::move(vendorConfig));

    // Work handed to the main thread from other threads ends a resting frame loop at once.
    if (window) runtime.SetWaker([window] { window->WakeFromAnyThread(); });
    firstScene();

    // Screenshots that could not be written fail the run once it ends; a script's go to the run's
    // screenshot folder unless absolute.
    std::vector<std::string> unsaved;
    const auto screenshot = [&render, &unsaved, &options](const std::string& path) {
        if (!SaveScreenshot(render, path, ScriptScreenshotPath(options, path))) unsaved.push_back(path);
    };
    std::unique_ptr<ScriptPlayer> player;
    if (!steps.empty()) player = std::make_unique<ScriptPlayer>(runtime, std::move(steps), screenshot);

    // Headless runs stop at their limits, or when the script is done (one frame without either);
    // windows run until closed or a limit.
    const double frameTime = ro.fixedFrameTime;
    std::optional<std::int64_t> frameLimit;
    if (options.frames) frameLimit = *options.frames;
    if (options.seconds && options.headless) {
        const auto bySeconds = static_cast<std::int64_t>(std::ceil(*options.seconds / frameTime - 1e-9));
        frameLimit = frameLimit ? std::min(*frameLimit, bySeconds) : bySeconds;
    }
    const bool untilScript = options.headless && !frameLimit && player;
    if (options.headless && !frameLimit && !player) frameLimit = 1;
    const auto started = std::chrono::steady_clock::now();

    std::int64_t frames = 0;
    bool waitForTransfers = true;
    while (!runtime.QuitRequested()) {
        if (frameLimit && frames >= *frameLimit) break;
        if (untilScript && player->Finished()) break;
        if (!options.headless && options.seconds &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() >= *options.seconds) {
            break;
        }
        const auto frameStart = std::chrono::steady_clock::now();
        if (window) window->SetTextInput(events.WantsTextInput());
        // Headless frames take no real time: work on the pool, background loads and transfers
        // (local files too) are finished before the next frame, so a run's frames do not depend
        // on how busy the machine is. A transfer slower than ten seconds is waited for no longer.
        if (options.headless) {
            if (auto* pool = runtime.FindService<ThreadPool>()) pool->WaitIdle(std::chrono::seconds(10));
            if (auto* loads = runtime.FindService<AsyncLoads>()) loads->WaitIdle(std::chrono::seconds(10));
            if (auto* http = runtime.FindService<HttpWorkers>(); http && waitForTransfers) {
                waitForTransfers = http->WaitIdle(std::chrono::seconds(10));
            }
        }
        device->PumpEvents(input.Sink(), runtime);
        const std::int64_t drawnBefore = render.FramesDrawn();
        runtime.Step();
        ++frames;
        if (!audioOpened && render.FramesDrawn() > 1) {
            runtime.Service<AudioMixer>().OpenSdlDevice();
            audioOpened = true;
        }
        if (window) {
            // The screen's target frame rate (about 60 frames a second when none is set) while
            // anything moves; a rest when nothing does (frame_pacer.h).
            const int target = runtime.Service<Screen>().TargetFrameRate();
            const double budget = target > 0 ? 1.0 / target : frameTime;
            const FrameActivity activity{render.FramesDrawn() != drawnBefore, window->HadEvents(), window->PressHeld(),
                                         runtime.IsPaused(), render.FramesDrawn() > 0};
            const FramePause pause = NextFramePause(budget, activity, runtime.SecondsUntilFrameNeeded());
            const auto until = frameStart + std::chrono::duration<double>(pause.seconds);
            if (pause.untilEvent) {
                window->WaitForEvents(std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count());
            } else {
                std::this_thread::sleep_until(until);
            }
        }
    }
    runtime.SetWaker({});
    // The last frame goes where the flag says, as given.
    if (!options.screenshot.empty() && !SaveScreenshot(render, options.screenshot, options.screenshot)) {
        unsaved.push_back(options.screenshot);
    }
    log::Info("Ran {} frames", frames);
    for (const std::string& path : unsaved) std::fprintf(stderr, "tovex-games: cannot write the screenshot %s\n", path.c_str());
    return unsaved.empty() ? 0 : 2;
}

int RunApplication(int argc, const char* const* argv, const FirstScene& firstScene) {
    auto parsed = ParseAppOptions(argc, argv);
    if (auto* code = std::get_if<int>(&parsed)) return *code;
    return RunApplication(std::get<AppOptions>(parsed), firstScene);
}

}  // namespace engine
