#pragma once
// HeadlessBackend: renders into an off-screen RGBA surface with the software rasteriser, whose
// worker threads paint the frame's draws in bands when the frame ends. No window and no events. The surface size is fixed at construction (540x960 by default; 1080x1920 when a
// run asks for full size).

#include <optional>

#include "engine/render/backend.h"
#include "engine/render/software_rasterizer.h"

namespace engine {

class HeadlessBackend : public RenderBackend {
public:
    // `threads`: the rasteriser's workers (SoftwareRasterizer::DefaultThreads() when negative).
    explicit HeadlessBackend(int width = 540, int height = 960, int threads = -1);

    Vector2 ScreenSize() const override;
    void BeginFrame(Color clear) override;
    void BeginView(const ViewSetup& view) override;
    void Draw(const DrawItem& item) override;
    TexturePtr ReadPixels() override;
    void EndFrame() override;
    void PumpEvents(InputSink*, Runtime&) override {}

    // The surface itself (the last frame's pixels once a frame ended).
    const Texture& Surface() const { return *m_Surface; }
    int FramesShown() const { return m_FramesShown; }

private:
    void FlushClear();

    TexturePtr m_Surface;
    // The frame's clear colour, applied before the first draw unless the first view clears the
    // whole surface anyway (one full-surface fill a frame, not two).
    std::optional<Color32> m_PendingClear;
    SoftwareRasterizer m_Raster;
    int m_FramesShown = 0;
};

}  // namespace engine
