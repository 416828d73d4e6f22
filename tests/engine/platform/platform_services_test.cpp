/*
 * Covers three device services as a desktop or headless run sees them: vibration and link opening
 * are checked by the log lines they write, the screen by reading its values back. The screen
 * object is a service of the runtime, so a Runtime has to exist before it is fetched. The screen
 * checks build on each other, as size, safe area and display modes are changed one after the other
 * on the same object.
 */
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/haptics.h"
#include "engine/platform/screen.h"
#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(Haptics, LogsThePatternAndRefusesBadOnes) {
    LogCapture capture;
    haptics::PlayConstant(0.5f, 0.1f, 0.015f);
    haptics::PlayConstant(2.0f, 0.5f, 0.01f);  // amplitude clamped
    // A negative duration and a NaN amplitude are refused whole, not clamped, which gives the two
    // refusals counted below.
    haptics::PlayConstant(0.5f, 0.5f, -1.0f);
    haptics::PlayConstant(NAN, 0.5f, 0.01f);
    EXPECT_EQ(capture.Count("vibrate: constant amplitude=0.5 frequency=0.1 duration=0.015s"), 1);
    EXPECT_EQ(capture.Count("vibrate: constant amplitude=1 frequency=0.5 duration=0.010s"), 1);
    EXPECT_EQ(capture.Count("vibrate: pattern refused"), 2);
}

TEST(OpenUrl, LogsOneLineAndOpensNothing) {
    LogCapture capture;
    OpenUrl("https://example.org/a?b=c\nforged line");
    OpenUrl("");
    ASSERT_EQ(capture.Lines().size(), 2u);
    // The newline is logged as the text \x0A, so the address stays on a single log line.
    EXPECT_EQ(capture.Texts()[0], "open url (not opened on the desktop): https://example.org/a?b=c\\x0Aforged line");
    EXPECT_EQ(capture.Lines()[1].level, LogLevel::Warning);
}

TEST(Screen, HeadlessDefaultsAndBackEndValues) {
    Runtime runtime;
    Screen& screen = GetScreen();
    EXPECT_EQ(&screen, &runtime.Service<Screen>());
    EXPECT_EQ(screen.Width(), 1080);
    ASSERT_EQ(screen.Resolutions().size(), 1u);
    EXPECT_EQ(screen.CurrentResolution().refreshRate.Value(), 60.0);
    EXPECT_EQ(screen.TargetFrameRate(), -1);
    EXPECT_EQ(screen.SleepTimeout(), sleep_timeout::kSystemSetting);
    PixelRect safe = screen.SafeArea();
    EXPECT_EQ(safe.width, 1080);
    EXPECT_EQ(safe.height, 1920);

    // The safe area follows the size until the back end sets one.
    runtime.SetScreenPixels({540, 960});
    EXPECT_EQ(screen.Height(), 960);
    EXPECT_EQ(screen.SafeArea().height, 960);
    screen.SetSafeArea(PixelRect{0, 40, 540, 880});
    // From here a resize no longer touches the safe area: its y stays 40.
    runtime.SetScreenPixels({600, 1000});
    EXPECT_EQ(screen.SafeArea().y, 40);

    screen.SetDisplayModes(DisplayMode{540, 960, {60000, 1001}}, {{540, 960, {60000, 1001}}, {540, 960, {120, 1}}});
    // 60000 / 1001 is about 59.94, and the cast cuts it to 59.
    EXPECT_EQ(static_cast<int>(screen.CurrentResolution().refreshRate.Value()), 59);
    EXPECT_EQ(screen.Resolutions()[1].refreshRate.Value(), 120.0);
    // A zero denominator gives a rate of 0 instead of a division by zero.
    EXPECT_EQ((RefreshRate{60, 0}.Value()), 0.0);
}

}  // namespace
}  // namespace engine
