#include "engine/platform/screen.h"

#include <utility>

namespace engine {

PixelRect Screen::SafeArea() const {
    if (m_SafeArea) return *m_SafeArea;
    return PixelRect{0, 0, static_cast<float>(m_Width), static_cast<float>(m_Height)};
}

void Screen::SetSize(int width, int height, float dpi) {
    m_Width = width;
    m_Height = height;
    m_Dpi = dpi;
}

void Screen::SetDisplayModes(DisplayMode current, std::vector<DisplayMode> all) {
    m_Current = current;
    m_Modes = std::move(all);
}

Screen& GetScreen() {
    static Screen screen;
    return screen;
}

}  // namespace engine
