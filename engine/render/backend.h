#pragma once
// RenderBackend: what the renderer draws through. A frame is BeginFrame, then for each camera a
// BeginView and its draw items (already sorted and shaded), then EndFrame, which presents. Two
// implementations: HeadlessBackend (a software surface) and WindowBackend (an SDL2 window).

#include "engine/core/input_sink.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

class Runtime;

// One camera's view: world to clip space (x and y in -1..1 across the viewport) and the viewport
// in screen pixels, origin bottom-left.
struct ViewSetup {
    Matrix4x4 worldToClip;
    Rect viewport;
    bool clear = false;
    Color clearColor;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Size in pixels of the screen that cameras draw into (the reference screen of the window, or
    // the surface).
    virtual Vector2 ScreenSize() const = 0;
    // Starts a frame: the whole output is cleared to `clear`.
    virtual void BeginFrame(Color clear) = 0;
    virtual void BeginView(const ViewSetup& view) = 0;
    // Draws one item of the current view (its mesh through localToWorld, then worldToClip).
    virtual void Draw(const DrawItem& item) = 0;
    // Copies the frame drawn since BeginFrame, top row first; call before EndFrame.
    virtual TexturePtr ReadPixels() = 0;
    // Ends the frame and shows it.
    virtual void EndFrame() = 0;

    // Delivers pending device events to `sink` (may be null) and raises pause, resume and quit on
    // `runtime`. Headless back ends have none.
    virtual void PumpEvents(InputSink* sink, Runtime& runtime) = 0;
};

}  // namespace engine
