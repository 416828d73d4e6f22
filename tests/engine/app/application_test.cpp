/*
 * Runs the whole program through RunApplication, as the command line would, and judges it by exit
 * code, log, stderr and the files it leaves. RunProgram supplies the arguments and the demo scene,
 * TempDir a folder for each test, and Load and At read pixels back from the screenshots. A good
 * run returns 0; bad flags, unreadable input, an unwritable screenshot or a missing display return
 * 2.
 */
#include "engine/app/application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/app/demo_scene.h"
#include "engine/app/input_script.h"
#include "engine/core/log.h"
#include "engine/render/png_io.h"
#include "engine/resources/async_loads.h"
#include "engine/resources/folders.h"
#include "tests/support/file_modes.h"

using namespace engine;

namespace {

// A folder for one test, deleted with all it holds when the object goes out of scope. Process id
// and test name keep test processes that run side by side apart. It can only be made inside a
// running test, since it asks for the current test's name.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("tovex_app_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// Puts the program name first, where argv[0] is expected, and returns the exit code.
int RunProgram(std::vector<std::string> args) {
    args.insert(args.begin(), "tovex-games");
    std::vector<const char*> argv;
    // These pointers look into the strings of args, so args must not change from here until the
    // run ends.
    for (const auto& a : args) argv.push_back(a.c_str());
    return RunApplication(static_cast<int>(argv.size()), argv.data(), [] { CreateDemoScene(); });
}

// The pixel of a 540x960 screenshot at a reference point (1080x1920, origin top-left).
Color32 At(const Texture& shot, Vector2 reference) {
    // Scales by the real size of the shot, so the same point works at any resolution: (540, 1610)
    // is pixel (270, 805) at 540x960.
    return shot.GetPixel(static_cast<int>(reference.x * shot.Width() / 1080), static_cast<int>(reference.y * shot.Height() / 1920));
}

TexturePtr Load(const std::string& path) {
    auto t = LoadPng(path);
    EXPECT_TRUE(t.Ok()) << t.Error();
    // A failed load is already recorded as a test failure; the small blank texture spares the
    // caller a null pointer.
    return t.Ok() ? t.Value() : std::make_shared<Texture>(1, 1);
}

}  // namespace

TEST(Application, HeadlessScreenshotShowsTheDemoScene) {
    TempDir dir;
    // No window size is given, so this also checks the headless default of 540x960.
    ASSERT_EQ(RunProgram({"--headless", "--frames", "3", "--screenshot", dir / "out.png"}), 0);
    auto shot = Load(dir / "out.png");
    EXPECT_EQ(shot->Width(), 540);
    EXPECT_EQ(shot->Height(), 960);
    EXPECT_EQ(At(*shot, demo::kPanelPoint), demo::kPanel);
    EXPECT_EQ(At(*shot, demo::kSunPoint), demo::kSun);
    EXPECT_EQ(At(*shot, demo::kButtonPoint), demo::kButton);
    EXPECT_EQ(At(*shot, demo::kBackgroundPoint), demo::kBackground);

    // Full size on request; the same scene scaled.
    ASSERT_EQ(RunProgram({"--headless", "--seconds", "0.05", "--window", "1080x1920", "--screenshot", dir / "big.png"}), 0);
    auto big = Load(dir / "big.png");
    EXPECT_EQ(big->Width(), 1080);
    EXPECT_EQ(At(*big, demo::kSunPoint), demo::kSun);
}

TEST(Application, ScriptedTapOnANamedButtonChangesTheNextScreenshot) {
    TempDir dir;
    // The stream is a temporary and closes at the end of the statement, so the script is complete
    // on disk before the run reads it. Paths are quoted within the script.
    std::ofstream(dir / "tap.txt") << "# press the demo button\n"
                                      "at 0 screenshot \"" << dir / "before.png" << "\"\n"
                                      "at 0.1 tap Button\n"
                                      "at 0.3 screenshot \"" << dir / "after.png" << "\"\n"
                                      "at 0.4 tap 540 1610   # the same button by its reference point\n";
    // The run has no frame or time limit here; the script's last step, at 0.4, still takes effect
    // before the closing screenshot.
    ASSERT_EQ(RunProgram({"--headless", "--script", dir / "tap.txt", "--screenshot", dir / "last.png"}), 0);
    EXPECT_EQ(At(*Load(dir / "before.png"), demo::kButtonPoint), demo::kButton);
    EXPECT_EQ(At(*Load(dir / "after.png"), demo::kButtonPoint), demo::kButtonPressed);
    // The second tap turns the button back, which shows that a tap by position hits the same
    // button as a tap by name.
    EXPECT_EQ(At(*Load(dir / "last.png"), demo::kButtonPoint), demo::kButton);
}

TEST(Application, ScriptScreenshotsWithRelativeNamesGoToTheRunsFolder) {
    TempDir dir;
    // The process id makes the name unique, since the test also looks for it in the working
    // directory, which other runs may share.
    const std::string name = "tovex_shot_" + std::to_string(::getpid()) + ".png";
    std::ofstream(dir / "shots.txt") << "at 0 screenshot " << name << "\nat 0.1 screenshot sub/" << name << "\n";
    LogCapture log;
    ASSERT_EQ(RunProgram({"--headless", "--data-dir", dir / "data", "--script", dir / "shots.txt"}), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "data" / "screenshots" / name));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "data" / "screenshots" / "sub" / name));
    // Nothing may be left in the working directory.
    EXPECT_FALSE(std::filesystem::exists(name));
    EXPECT_TRUE(log.Contains("Screenshot " + name + " (540x960) in "));

    // A folder given on the command line takes them instead.
    ASSERT_EQ(RunProgram({"--headless", "--data-dir", dir / "data", "--screenshot-dir", dir / "shots", "--script",
                          dir / "shots.txt"}),
              0);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "shots" / name));
    EXPECT_FALSE(std::filesystem::exists(name));
    folders::SetDataFolder({});  // --data-dir set it for the process
}

// A headless frame takes no real time, so a background load finishes in the frame after it began
// however long its work takes on the machine (here a slow disk).
TEST(Application, HeadlessRunsTakeBackgroundWorkInTheNextFrame) {
    // Stays at -1 if the result is never delivered, so the check below fails in that case too.
    std::int64_t finishedFrame = -1;
    const char* argv[] = {"tovex-games", "--headless", "--frames", "4"};
    ASSERT_EQ(RunApplication(4, argv,
                             [&] {
                                 // The first function does the slow work and the second receives
                                 // its result. Capturing a local by reference is fine because
                                 // RunApplication returns before the local goes away.
                                 RunInBackground<int>(
                                     [] {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                         return 1;
                                     },
                                     [&](int) { finishedFrame = Runtime::Current().Clocks().frameCount; });
                             }),
              0);
    EXPECT_EQ(finishedFrame, 1);
}

TEST(Application, RefusesBadFlagsAndScriptsWithOneLine) {
    TempDir dir;
    EXPECT_EQ(RunProgram({"--headless", "--frames", "x"}), 2);
    EXPECT_EQ(RunProgram({"--headless", "--window", "12x"}), 2);
    // C number parsing accepts each of these, "nan" and "inf" included, so they have to be refused
    // by their value. 1e8 is simply too long a run.
    for (const char* seconds : {"nan", "-nan", "inf", "-1", "1e8"}) {
        EXPECT_EQ(RunProgram({"--headless", "--seconds", seconds}), 2) << seconds;
    }
    EXPECT_EQ(RunProgram({"--headless", "--script", dir / "missing.txt"}), 2);
    EXPECT_EQ(RunProgram({"--headless", "--vendor-config", dir / "missing.json"}), 2);
    {
        // The content is valid JSON, so the missing read permission is what makes the run fail.
        // The inner block ends the guard before the test goes on.
        std::ofstream(dir / "vendor.json") << "{}";
        tovex_test::FileModeGuard unreadable(dir / "vendor.json", std::filesystem::perms::none);
        EXPECT_EQ(RunProgram({"--headless", "--vendor-config", dir / "vendor.json"}), 2);
    }
    // The first step is good and only the second is unknown, yet the script as a whole is refused.
    std::ofstream(dir / "bad.txt") << "at 0 tap 1 2\nat 0.5 jump\n";
    EXPECT_EQ(RunProgram({"--headless", "--script", dir / "bad.txt"}), 2);
    // A step beyond the longest run would keep a headless run going for ever.
    std::ofstream(dir / "late.txt") << "at 1e308 tap 540 960\n";
    EXPECT_EQ(RunProgram({"--headless", "--script", dir / "late.txt"}), 2);

    // A tap on a node that is not there is logged; the run goes on.
    std::ofstream(dir / "ghost.txt") << "at 0 tap Nowhere/Button\n";
    // Captures from here on, so the message can only come from the run below.
    LogCapture log;
    EXPECT_EQ(RunProgram({"--headless", "--script", dir / "ghost.txt"}), 0);
    EXPECT_TRUE(log.Contains("no node \"Nowhere/Button\""));
}

TEST(Application, AScreenshotThatCannotBeWrittenFailsTheRunNamingIt) {
    TempDir dir;
    // Missing folders are made; a folder that is a file cannot be.
    std::ofstream(dir / "a-file") << "not a folder\n";
    const std::string nowhere = dir / "a-file/shot.png";
    // The first step fails and the second can succeed; its file shows below whether the run went
    // on after the failure.
    std::ofstream(dir / "shots.txt") << "at 0 screenshot \"" << nowhere << "\"\nat 0.1 screenshot \"" << dir / "ok.png" << "\"\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--frames", "2", "--screenshot", nowhere},
          std::vector<std::string>{"--headless", "--script", dir / "shots.txt"}}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RunProgram(args), 2) << args.back();
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot write the screenshot " + nowhere), std::string::npos);
    }
    // The run went on to the next step.
    EXPECT_TRUE(std::filesystem::exists(dir / "ok.png"));
}

TEST(Application, WithoutADisplaySaysSoAndFails) {
    // With an X or Wayland display, or a graphics card device, the window might really open, and
    // the failure expected here would not come.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::filesystem::exists("/dev/dri/card0")) {
        GTEST_SKIP() << "this machine has a display";
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Copied because the pointer from getenv may no longer be good once the variable is removed.
    const std::string saved = driver ? driver : "";
    ::unsetenv("SDL_VIDEODRIVER");
    // The variable is unset for this run because it can name a driver that needs no display.
    EXPECT_EQ(RunProgram({"--frames", "1"}), 2);
    // Restored only if it was set, so later tests in this process see the environment they started
    // with.
    if (driver) ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
}
