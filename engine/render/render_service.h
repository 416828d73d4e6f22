#pragma once
// RenderService: draws the frame through the back end. A frame is drawn only when something
// visible changed: the runtime's redraw mark (transforms, graphics, canvases, cameras, tweens),
// a texture's or material's version among the drawn items, a camera's view, or the screen size.
// Each drawn frame: for each enabled camera in depth order, every RenderSource adds its items,
// they are sorted by SortKey (sorting layer, sorting order, hierarchy), shaded and drawn; cameras
// with a target texture draw into it with the software rasteriser. The service owns the back end.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/backend.h"
#include "engine/render/draw_list.h"
#include "engine/render/shader.h"

namespace engine {

class Camera;

class RenderService : public RuntimeService {
public:
    explicit RenderService(Runtime& runtime);
    ~RenderService() override;

    // Installs the back end and draws in the runtime's Render phase from now on. The screen size
    // the cameras see becomes the back end's.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* Backend() const { return m_Backend.get(); }
    ShaderRegistry& Shaders() { return m_Shaders; }
    DerivedTextures& Derived() { return m_Derived; }

    // Draws and presents when something visible changed; true when it drew.
    bool RenderIfNeeded();
    // Draws and presents now.
    void Render();
    // Draws the current frame and returns its pixels (the frame is also presented).
    TexturePtr Capture();
    // Draws what `camera` sees into `target` with the software rasteriser (a render texture).
    void RenderCameraToTexture(Camera& camera, Texture& target);

    // Clear colour of the parts of the screen no camera covers.
    Color background = Color::Black();
    std::int64_t FramesDrawn() const { return m_FramesDrawn; }

private:
    // Collects, sorts and fingerprints every camera's items; returns the fingerprint.
    std::uint64_t CollectAll();
    void Collect(Camera& camera, DrawList& out);
    void DrawViews(bool readBack, TexturePtr* pixels);
    void ShadeInto(const std::vector<DrawItem>& items, const ShaderContext::Emitter& emit);

    Runtime& m_Runtime;
    std::unique_ptr<RenderBackend> m_Backend;
    ShaderRegistry m_Shaders;
    DerivedTextures m_Derived;
    Mesh m_Scratch;
    int m_Hook = 0;
    struct View {
        Camera* camera;
        DrawList items;
    };
    std::vector<View> m_Views;  // this frame's cameras and their sorted items, storage reused
    std::size_t m_ViewCount = 0;
    std::uint64_t m_LastFingerprint = 0;
    std::int64_t m_FramesDrawn = 0;
};

}  // namespace engine
