/*
 * Draws frames into an in-memory texture through the software rasteriser. BeginFrame only records
 * the clear colour; FlushClear applies it once, before the first step that depends on it, and
 * BeginView drops it when the view's own clear would overwrite every pixel.
 */
#include "engine/render/headless_backend.h"

namespace engine {

// A negative `threads` selects the rasteriser's default count.
HeadlessBackend::HeadlessBackend(int width, int height, int threads)
    : m_Surface(std::make_shared<Texture>(width, height, Color32{0, 0, 0, 255})),
      m_Raster(*m_Surface, threads < 0 ? SoftwareRasterizer::DefaultThreads() : threads) {
    m_Surface->SetName("HeadlessSurface");
}

Vector2 HeadlessBackend::ScreenSize() const {
    return {static_cast<float>(m_Surface->Width()), static_cast<float>(m_Surface->Height())};
}

void HeadlessBackend::BeginFrame(Color clear) { m_PendingClear = Color32::From(clear); }

void HeadlessBackend::FlushClear() {
    if (m_PendingClear) m_Raster.Clear(*m_PendingClear);
    m_PendingClear.reset();
}

void HeadlessBackend::BeginView(const ViewSetup& view) {
    const Vector2 size = ScreenSize();
    // A clear colour with alpha below 1 does not count as covering, so the frame's clear still
    // runs beneath it.
    const bool coversAll = view.clear && view.clearColor.a >= 1.0f && view.viewport.xMin() <= 0 && view.viewport.yMin() <= 0 &&
                           view.viewport.xMax() >= size.x && view.viewport.yMax() >= size.y;
    if (coversAll) {
        m_PendingClear.reset();
    } else {
        FlushClear();
    }
    m_Raster.SetView(view);
}

void HeadlessBackend::Draw(const DrawItem& item) {
    FlushClear();
    m_Raster.Draw(item);
}

void HeadlessBackend::EndFrame() {
    FlushClear();
    m_Raster.Flush();
    ++m_FramesShown;
}

TexturePtr HeadlessBackend::ReadPixels() {
    FlushClear();
    m_Raster.Flush();
    // A separate texture, so later frames do not change what the caller holds.
    auto copy = std::make_shared<Texture>(m_Surface->Width(), m_Surface->Height());
    copy->MutablePixels() = m_Surface->Pixels();
    return copy;
}

}  // namespace engine
