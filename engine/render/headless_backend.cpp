#include "engine/render/headless_backend.h"

namespace engine {

HeadlessBackend::HeadlessBackend(int width, int height)
    : m_Surface(std::make_shared<Texture>(width, height, Color32{0, 0, 0, 255})), m_Raster(*m_Surface) {
    m_Surface->SetName("HeadlessSurface");
}

Vector2 HeadlessBackend::ScreenSize() const {
    return {static_cast<float>(m_Surface->Width()), static_cast<float>(m_Surface->Height())};
}

void HeadlessBackend::BeginFrame(Color clear) { m_Raster.Clear(Color32::From(clear)); }

void HeadlessBackend::BeginView(const ViewSetup& view) { m_Raster.SetView(view); }

void HeadlessBackend::Draw(const DrawItem& item) { m_Raster.Draw(item); }

TexturePtr HeadlessBackend::ReadPixels() {
    auto copy = std::make_shared<Texture>(m_Surface->Width(), m_Surface->Height());
    copy->MutablePixels() = m_Surface->Pixels();
    return copy;
}

}  // namespace engine
