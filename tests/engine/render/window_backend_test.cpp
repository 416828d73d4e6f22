/*
 * Checks the window back end at three levels: the letterbox arithmetic by itself, SDL events
 * turned into sink calls and runtime state, and a whole application run compared by pixel colour.
 * The tests that open a window first switch SDL to its dummy driver. In the event test, data goes
 * from SDL's queue through PumpEvents to a recording sink or to the runtime, and a frame must have
 * begun before pointer positions can be mapped. Reference coordinates are 1080 by 1920 with the
 * origin at the bottom left.
 */
#include "engine/render/window_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/application.h"
#include "engine/app/demo_scene.h"
#include "engine/core/runtime.h"
#include "engine/render/png_io.h"

using namespace engine;

namespace {

// SDL's dummy video driver: a real window object and the software renderer, without a display.
struct DummyVideo {
    std::string saved;
    // Kept apart from the value, so that a variable set to an empty string is put back as such and
    // not unset.
    bool had;
    DummyVideo() {
        const char* v = std::getenv("SDL_VIDEODRIVER");
        had = v != nullptr;
        // Copied out, because the setenv call below may invalidate the pointer that getenv
        // returned.
        if (had) saved = v;
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    // Puts the variable back as it was, so that later tests in the same process don't inherit the
    // dummy driver.
    ~DummyVideo() {
        if (had) {
            ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
        } else {
            ::unsetenv("SDL_VIDEODRIVER");
        }
    }
};

// Keeps pointer and key events in order of arrival and joins text input into one string. Scroll
// events are dropped, so no test here can check them through this sink.
struct Recorder : InputSink {
    std::vector<PointerEvent> pointers;
    std::vector<KeyEvent> keys;
    std::string text;
    void OnPointer(const PointerEvent& e) override { pointers.push_back(e); }
    void OnScroll(Vector2, Vector2) override {}
    void OnKey(const KeyEvent& e) override { keys.push_back(e); }
    void OnTextInput(const std::string& t) override { text += t; }
};

}  // namespace

TEST(Letterbox, FitsThePortraitReferenceAndMapsBothWays) {
    const Vector2 ref{1080, 1920};
    struct Case {
        Vector2 output;
        Letterbox want;
    };
    // The smaller of the two scales wins and the rest is split into equal bars. For 1000x1000 the
    // scale is 1000 / 1920, so the width is 562.5, wanted as 563, and the left bar is 218.
    for (const Case& c : {Case{{540, 960}, {0, 0, 540, 960}}, Case{{1000, 1000}, {218, 0, 563, 1000}},
                          Case{{1080, 3840}, {0, 960, 1080, 1920}}, Case{{2160, 3840}, {0, 0, 2160, 3840}}}) {
        const Letterbox b = Letterbox::Fit(c.output, ref);
        EXPECT_EQ(b.x, c.want.x);
        EXPECT_EQ(b.y, c.want.y);
        EXPECT_EQ(b.width, c.want.width);
        EXPECT_EQ(b.height, c.want.height);
        // The content's top-left corner is the reference screen's (0, 1920).
        const Vector2 corner = b.ToScreen({b.x, b.y}, ref);
        EXPECT_NEAR(corner.x, 0, 1e-3);
        EXPECT_NEAR(corner.y, 1920, 1e-3);
        // An inner point must survive the round trip, which would expose a flip or an offset
        // applied in one direction and not in the other.
        const Vector2 back = b.ToOutput(b.ToScreen({b.x + 10, b.y + 20}, ref), ref);
        EXPECT_NEAR(back.x, b.x + 10, 1e-3);
        EXPECT_NEAR(back.y, b.y + 20, 1e-3);
    }
}

TEST(WindowBackend, TranslatesDeviceEventsAndWindowState) {
    // Declared before the window, so the driver is chosen before SDL starts video and is put back
    // after the window has gone.
    DummyVideo video;
    WindowBackend::Settings s;
    // Half the reference size on both axes, so there are no bars and one window pixel is two
    // reference units.
    s.width = 540, s.height = 960;
    auto opened = WindowBackend::Open(s);
    ASSERT_TRUE(opened.Ok()) << opened.Error();
    auto& window = *opened.Value();
    EXPECT_EQ(window.ScreenSize(), (Vector2{1080, 1920}));
    Runtime runtime;
    Recorder sink;
    window.ReportScreen(runtime);
    EXPECT_FALSE(runtime.Service<Screen>().Resolutions().empty());
    EXPECT_GT(runtime.Service<Screen>().Dpi(), 0);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 135, e.button.y = 240;  // a quarter across, a quarter down
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f, e.tfinger.y = 0.5f;
    // SDL copies the event into its queue, so the same variable can be refilled at once.
    SDL_PushEvent(&e);
    // Only the type changes: finger id and position carry over from the press.
    e.type = SDL_FINGERUP;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "\xc3\xa3");
    SDL_PushEvent(&e);
    window.BeginFrame(Color::Black());  // lays out the letterbox
    window.PumpEvents(&sink, runtime);

    ASSERT_EQ(sink.pointers.size(), 3u);
    EXPECT_EQ(sink.pointers[0].action, PointerAction::Down);
    EXPECT_EQ(sink.pointers[0].pointerId, -1);
    // Lengths double: x is 135 * 2 = 270, and y is 1920 - 240 * 2 = 1440.
    EXPECT_NEAR(sink.pointers[0].position.x, 270, 1e-3);
    EXPECT_NEAR(sink.pointers[0].position.y, 1440, 1e-3);  // origin bottom-left
    EXPECT_EQ(sink.pointers[1].pointerId, 0);               // the first finger
    EXPECT_NEAR(sink.pointers[1].position.x, 540, 1e-3);
    EXPECT_EQ(sink.pointers[2].action, PointerAction::Up);
    ASSERT_EQ(sink.keys.size(), 1u);
    EXPECT_EQ(sink.keys[0].keyCode, SDLK_RETURN);
    EXPECT_EQ(sink.text, "\xc3\xa3");

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&e);
    window.PumpEvents(&sink, runtime);
    EXPECT_TRUE(runtime.IsPaused());
    // The event type is still SDL_WINDOWEVENT from the push above.
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
    window.PumpEvents(&sink, runtime);
    EXPECT_FALSE(runtime.IsPaused());
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // Quit has to reach the runtime even when there is no sink to take input.
    window.PumpEvents(nullptr, runtime);
    EXPECT_TRUE(runtime.QuitRequested());
}

TEST(WindowBackend, DrawsTheDemoSceneLikeTheHeadlessBackEnd) {
    DummyVideo video;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("tovex_window_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "window.png").string();
    // The last entry points into path, which therefore has to outlive the run.
    const char* argv[] = {"tovex-games", "--frames", "2", "--screenshot", path.c_str()};
    ASSERT_EQ(RunApplication(5, argv, [] { CreateDemoScene(); }), 0);
    auto shot = LoadPng(path);
    ASSERT_TRUE(shot.Ok()) << shot.Error();
    const Texture& t = *shot.Value();
    ASSERT_EQ(t.Width(), 540);
    // The picture is 540 wide, half the reference, so sample points are halved; y is not flipped.
    const auto at = [&](Vector2 ref) { return t.GetPixel(static_cast<int>(ref.x / 2), static_cast<int>(ref.y / 2)); };
    EXPECT_EQ(at(demo::kPanelPoint), demo::kPanel);
    EXPECT_EQ(at(demo::kSunPoint), demo::kSun);
    EXPECT_EQ(at(demo::kButtonPoint), demo::kButton);
    EXPECT_EQ(at(demo::kBackgroundPoint), demo::kBackground);
    std::filesystem::remove_all(dir);
}
