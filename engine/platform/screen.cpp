/*
 * Asks the runtime for its pixel size at each call, so a change of size shows at once; the display
 * modes and an optional safe area are what this class stores itself.
 */
#include "engine/platform/screen.h"

#include <utility>

namespace engine {

int Screen::Width() const {
    return static_cast<int>(m_Runtime.ScreenPixels().x);
}

int Screen::Height() const {
    return static_cast<int>(m_Runtime.ScreenPixels().y);
}

PixelRect Screen::SafeArea() const {
    if (m_SafeArea) return *m_SafeArea;
    return PixelRect{0, 0, m_Runtime.ScreenPixels().x, m_Runtime.ScreenPixels().y};
}

void Screen::SetDisplayModes(DisplayMode current, std::vector<DisplayMode> all) {
    m_Current = current;
    m_Modes = std::move(all);
}

Screen& GetScreen() {
    return Runtime::Current().Service<Screen>();
}

}  // namespace engine
