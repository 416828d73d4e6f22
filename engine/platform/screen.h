#pragma once
// The screen settings the games read and set: target frame rate, display modes and their refresh
// rates, sleep time-out, multi-touch, safe area, pixel size and dpi. A runtime service: the pixel
// size is the runtime's ScreenPixels, which the window back end sets along with dpi, modes and safe
// area; a headless run keeps the defaults (1080 x 1920 pixels, 96 dpi, one 60 Hz mode). Headless
// frames stay 1/60 s whatever the target frame rate, which is only recorded. Main thread only.

#include "engine/core/runtime.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// A refresh rate as a fraction in hertz (59.94 Hz is 60000/1001).
struct RefreshRate {
    std::uint32_t numerator = 60;
    std::uint32_t denominator = 1;

    // Hertz; 0 when the denominator is 0.
    double Value() const { return denominator == 0 ? 0.0 : static_cast<double>(numerator) / denominator; }
};

struct DisplayMode {
    int width = 1080;   // pixels
    int height = 1920;  // pixels
    RefreshRate refreshRate;
};

// A rectangle in pixels, origin at the bottom left of the screen.
struct PixelRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// Values of the sleep time-out besides a number of seconds.
namespace sleep_timeout {
inline constexpr int kNeverSleep = -1;
inline constexpr int kSystemSetting = -2;
}  // namespace sleep_timeout

class Screen : public RuntimeService {
public:
    explicit Screen(Runtime& runtime) : m_Runtime(runtime) {}

    int Width() const;   // pixels
    int Height() const;  // pixels
    float Dpi() const { return m_Dpi; }

    // The display's current mode and the list of modes it offers, as the back end reported them.
    const DisplayMode& CurrentResolution() const { return m_Current; }
    const std::vector<DisplayMode>& Resolutions() const { return m_Modes; }

    // The part of the screen clear of notches and bars; the whole screen unless the back end set one.
    PixelRect SafeArea() const;

    // Frames per second the frame loop aims at; -1 (the default) or any value below 1 means the
    // display's own rate.
    int TargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { m_TargetFrameRate = framesPerSecond; }

    // Seconds without input before the screen dims, or sleep_timeout::kNeverSleep / kSystemSetting.
    int SleepTimeout() const { return m_SleepTimeout; }
    void SetSleepTimeout(int seconds) { m_SleepTimeout = seconds; }

    bool MultiTouchEnabled() const { return m_MultiTouch; }
    void SetMultiTouchEnabled(bool enabled) { m_MultiTouch = enabled; }

    // Set by the window back end (the pixel size through Runtime::SetScreenPixels).
    void SetDpi(float dpi) { m_Dpi = dpi; }
    void SetDisplayModes(DisplayMode current, std::vector<DisplayMode> all);
    void SetSafeArea(std::optional<PixelRect> area) { m_SafeArea = area; }

private:
    Runtime& m_Runtime;
    float m_Dpi = 96.0f;
    DisplayMode m_Current;
    std::vector<DisplayMode> m_Modes{DisplayMode{}};
    std::optional<PixelRect> m_SafeArea;
    int m_TargetFrameRate = -1;
    int m_SleepTimeout = sleep_timeout::kSystemSetting;
    bool m_MultiTouch = true;
};

// The screen of the current runtime.
Screen& GetScreen();

}  // namespace engine
