#pragma once
// The program's shell: command-line flags, the back end (an SDL2 window, or headless), the first
// scene and the frame loop.
//
//   --headless          no window: the software back end and the virtual clock (fixed 1/60 s
//                       frames, run as fast as the machine allows)
//   --frames N          stop after N frames
//   --seconds T         stop after T seconds (virtual seconds when headless)
//   --screenshot PATH   write a PNG of the last frame
//   --script FILE       play taps, drags, keys and text (see input_script.h)
//   --screenshot-dir D  where a script's screenshots with a relative name go (default: the
//                       "screenshots" folder of the data folder; an absolute name is kept)
//   --data-dir DIR      the data folder
//   --vendor-config F   how the SDK stand-ins behave (default: vendor_config.json in the data folder)
//   --seed N            seed of the random sources (LaunchSettings::seed)
//   --window WxH        window size, or the headless surface size (default 540x960)
//
// Without a display and without --headless the program says so in one line and exits with 2; so
// does a bad flag or script. A run whose screenshot (flag or script step) cannot be written runs
// to its end and exits with 2, naming the file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/runtime.h"

namespace engine {

struct AppOptions {
    bool headless = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::string screenshot;
    std::string script;
    std::string screenshotDir;
    std::string dataDir;
    std::string vendorConfig;
    std::optional<std::uint32_t> seed;  // the engine's random source takes it as is
    int width = 540, height = 960;
    bool softwareRenderer = false;
};

// The flags of the run, readable by every layer (seeds, folders) from the runtime.
struct LaunchSettings : RuntimeService {
    explicit LaunchSettings(Runtime&) {}
    AppOptions options;
};

// Parses the command line: the options, or the exit code to stop with (help printed, or a bad
// flag explained in one line).
std::variant<AppOptions, int> ParseAppOptions(int argc, const char* const* argv);

// The file a script's "screenshot NAME" writes: NAME when absolute, else NAME inside the
// screenshot folder (--screenshot-dir, or "screenshots" in the data folder), so a run never
// writes into the current folder.
std::filesystem::path ScriptScreenshotPath(const AppOptions& options, const std::string& name);

// Builds the first scene (the layers above add their loader component). Called once, after the
// back end is ready.
using FirstScene = std::function<void()>;

// Runs the program; returns the process exit code.
int RunApplication(const AppOptions& options, const FirstScene& firstScene);
int RunApplication(int argc, const char* const* argv, const FirstScene& firstScene);

}  // namespace engine
