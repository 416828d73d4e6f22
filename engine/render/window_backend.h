#pragma once
// WindowBackend: an SDL2 window drawn with SDL_Renderer (accelerated when the machine has a
// graphics device, software otherwise) through SDL_RenderGeometry. The cameras see the 1080x1920 reference screen;
// the window keeps its portrait aspect by letterboxing it into whatever size the window has,
// at the display's full pixel density. Textures are uploaded when their version changes. Mouse
// and touch become pointer events, keys and SDL text input go to the sink; minimise and restore
// pause and resume the runtime; closing the window asks it to quit. Main thread only.

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/result.h"
#include "engine/platform/screen.h"
#include "engine/render/backend.h"

namespace engine {

// The content rectangle: where the reference screen lands in an output of the given size.
struct Letterbox {
    float x = 0, y = 0, width = 0, height = 0;  // output pixels, origin top-left
    static Letterbox Fit(Vector2 output, Vector2 reference);
    // Output pixels (origin top-left) to reference screen pixels (origin bottom-left), and back.
    Vector2 ToScreen(Vector2 output, Vector2 reference) const;
    Vector2 ToOutput(Vector2 screen, Vector2 reference) const;
};

class WindowBackend : public RenderBackend {
public:
    struct Settings {
        int width = 540, height = 960;  // window size in screen coordinates
        std::string title = "Tovex Games";
        bool software = false;  // skip the accelerated renderer
    };
    // Opens the window; fails when there is no display or SDL cannot make a renderer. The
    // accelerated renderer is tried only on a machine with a graphics device (or when
    // SDL_RENDER_DRIVER names a renderer): without one, GL is itself a software rasteriser that
    // costs a driver's start-up, threads and memory for nothing SDL's own cannot draw.
    static Result<std::unique_ptr<WindowBackend>> Open(const Settings& settings);
    // A graphics device node (/dev/dri/card*, /dev/dri/renderD*, /dev/nvidia0).
    static bool HasGpu();
    ~WindowBackend() override;

    Vector2 ScreenSize() const override { return kReference; }
    void BeginFrame(Color clear) override;
    void BeginView(const ViewSetup& view) override;
    void Draw(const DrawItem& item) override;
    TexturePtr ReadPixels() override;
    void EndFrame() override;
    void PumpEvents(InputSink* sink, Runtime& runtime) override;

    // What the window knows of the display.
    Vector2 WindowSize() const;
    Vector2 OutputSize() const;  // drawable pixels (larger than the window on high-dpi displays)
    float Dpi() const;
    DisplayMode CurrentDisplayMode() const;
    std::vector<DisplayMode> DisplayModes() const;
    // Hands dpi and display modes to the runtime's Screen (at start and when the window moves to
    // another display).
    void ReportScreen(Runtime& runtime) const;
    // Starts or stops the system's text input (an on-screen keyboard, input methods) as a text field
    // gains or loses focus.
    void SetTextInput(bool wanted);
    // Whether the last PumpEvents took any event, and whether a button or finger is down now (a
    // held press can turn into a long press without any further event).
    bool HadEvents() const { return m_HadEvents; }
    bool PressHeld() const;
    // Sleeps until an event arrives or `seconds` have passed (the event stays queued).
    void WaitForEvents(double seconds);
    // Ends a WaitForEvents from any thread.
    void WakeFromAnyThread() const;
    bool Accelerated() const { return m_Accelerated; }
    const std::string& RendererName() const { return m_RendererName; }

    static constexpr Vector2 kReference{1080, 1920};

private:
    WindowBackend() = default;
    SDL_Texture* Upload(const TexturePtr& texture);
    void HandleEvent(const SDL_Event& e, InputSink* sink, Runtime& runtime);
    Vector2 WindowToScreen(float x, float y) const;
    int FingerSlot(SDL_FingerID finger, bool allocate);

    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    bool m_Accelerated = false;
    bool m_HadEvents = false;
    Uint32 m_WakeEvent = static_cast<Uint32>(-1);
    std::string m_RendererName;
    Letterbox m_Box;
    ViewSetup m_View;
    struct Uploaded {
        std::weak_ptr<Texture> source;
        std::uint64_t version = 0;
        SDL_Texture* texture = nullptr;
    };
    std::unordered_map<const Texture*, Uploaded> m_Textures;
    std::vector<SDL_FingerID> m_Fingers;  // the finger in each pointer slot; -1 when free
    std::vector<SDL_Vertex> m_Vertices;  // the current item's, reused
    std::vector<int> m_Indices;
};

}  // namespace engine
