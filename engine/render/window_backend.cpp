/*
 * Opens an SDL window and draws the engine's meshes into a centred portrait box inside it. A frame
 * runs BeginFrame, then BeginView and its Draw calls for each view, then EndFrame; each step
 * leaves state for the next, namely the box, the view and SDL's clip rectangle. The same box turns
 * mouse and finger positions back into reference screen points, so drawing and input agree.
 * PumpEvents feeds HandleEvent, which acts on the runtime first and passes the rest to the sink.
 */
#include "engine/render/window_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

// Takes the smaller of the two ratios so the whole reference fits, and centres the result. For a
// 1920x1080 output and a 1080x1920 reference the scale is min(1.78, 0.5625) = 0.5625, so the box
// is 608 (607.5 rounded) by 1080 at x = 656, y = 0.
Letterbox Letterbox::Fit(Vector2 output, Vector2 reference) {
    Letterbox b;
    // An output without area gives the empty box, which ToScreen checks for before it divides.
    if (output.x <= 0 || output.y <= 0) return b;
    const float scale = std::min(output.x / reference.x, output.y / reference.y);
    b.width = std::round(reference.x * scale);
    b.height = std::round(reference.y * scale);
    b.x = std::floor((output.x - b.width) / 2);
    b.y = std::floor((output.y - b.height) / 2);
    return b;
}

// Removes the box's offset, scales, and flips y because the two origins are at opposite ends. In a
// 540x960 box at 0,0, output point (270, 0) becomes (540, 1920), the middle of the top edge.
// Points in the bars land outside the reference range and are not clamped.
Vector2 Letterbox::ToScreen(Vector2 out, Vector2 reference) const {
    if (width <= 0 || height <= 0) return {};
    return {(out.x - x) * reference.x / width, reference.y - (out.y - y) * reference.y / height};
}

// The inverse of ToScreen. It divides only by the reference size, so an empty box is no problem
// here: every point falls on the box's corner.
Vector2 Letterbox::ToOutput(Vector2 screen, Vector2 reference) const {
    return {x + screen.x * width / reference.x, y + (reference.y - screen.y) * height / reference.y};
}

bool WindowBackend::HasGpu() {
    std::error_code ec;
    // With an error code passed, a missing directory gives an empty range instead of an exception,
    // and the search moves on to the last test.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
}

Result<std::unique_ptr<WindowBackend>> WindowBackend::Open(const Settings& settings) {
    // SDL falls back to its off-screen driver when nothing else works; that counts as a display
    // only when asked for by name (SDL_VIDEODRIVER).
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool anyDisplay = asked || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
                            std::filesystem::exists("/dev/dri/card0");
    if (!anyDisplay) return Fail("no display available");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Fail(std::string("no display available (") + SDL_GetError() + ")");
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        // No WindowBackend exists yet to do this in its destructor, so the subsystems are shut
        // down by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Fail("no display available");
    }
    // From here on the object owns what is opened: any early return below destroys it, and its
    // destructor releases the window and the SDL subsystems.
    std::unique_ptr<WindowBackend> b(new WindowBackend());
    // The software renderer presents its pixels straight to the window, without a GL driver in
    // between (SDL would otherwise load one just to show them). The accelerated renderer's window
    // is made for GL at once, so SDL does not replace the window when the renderer starts.
    const bool accelerated = !settings.software && (HasGpu() || std::getenv("SDL_RENDER_DRIVER"));
    if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const auto create = [&](Uint32 extra) {
        return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, settings.width), std::max(1, settings.height), flags | extra);
    };
    if (accelerated) b->m_Window = create(SDL_WINDOW_OPENGL);
    // Second try without GL, also the only try in software mode. A machine whose GL window fails
    // can still get a plain one.
    if (!b->m_Window) b->m_Window = create(0);
    if (!b->m_Window) return Fail(std::string("cannot open a window: ") + SDL_GetError());
    if (accelerated) {
        b->m_Renderer = SDL_CreateRenderer(b->m_Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    // Also reached when the accelerated renderer could not be made, so that failure alone does not
    // stop the window from opening.
    if (!b->m_Renderer) b->m_Renderer = SDL_CreateRenderer(b->m_Window, -1, SDL_RENDERER_SOFTWARE);
    if (!b->m_Renderer) return Fail(std::string("cannot create a renderer: ") + SDL_GetError());
    // Asks SDL what it really created, since the fallbacks above may have given something other
    // than what was requested.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(b->m_Renderer, &info);
    b->m_Accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    b->m_RendererName = info.name ? info.name : "";
    SDL_SetRenderDrawBlendMode(b->m_Renderer, SDL_BLENDMODE_BLEND);
    // SDL returns (Uint32)-1 when it has no event numbers left; WakeFromAnyThread then does
    // nothing.
    b->m_WakeEvent = SDL_RegisterEvents(1);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers come as touches only
    // Nor does the mouse produce touches, so one press is not reported twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    log::Info("Window {}x{} ({} renderer, {})", settings.width, settings.height, b->m_RendererName,
              b->m_Accelerated ? "accelerated" : "software");
    return b;
}

// Goes from dependent to owner: textures belong to the renderer, and the renderer to the window.
// The null checks matter because Open can give up with only part of this created.
WindowBackend::~WindowBackend() {
    for (auto& [key, up] : m_Textures) {
        if (up.texture) SDL_DestroyTexture(up.texture);
    }
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Window) SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vector2 WindowBackend::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_Window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 WindowBackend::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float WindowBackend::Dpi() const {
    float ddpi = 0;
    // SDL gives a negative index on failure; display 0 is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_Window));
    // A failed query or a density that is not positive falls back to 96.
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) ddpi = 96;
    return ddpi;
}

namespace {
DisplayMode ToMode(const SDL_DisplayMode& m) {
    DisplayMode d;
    d.width = m.w;
    d.height = m.h;
    // SDL reports 0 when the refresh rate is unknown; that becomes 60.
    d.refreshRate = {static_cast<std::uint32_t>(m.refresh_rate > 0 ? m.refresh_rate : 60), 1};
    return d;
}
}  // namespace

DisplayMode WindowBackend::CurrentDisplayMode() const {
    SDL_DisplayMode m{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_Window));
    if (SDL_GetCurrentDisplayMode(display, &m) != 0) return DisplayMode{};
    return ToMode(m);
}

// Modes that cannot be read are skipped, and a failed count (negative) skips the loop. The list is
// never empty: at worst it holds the current mode, or a default one if that cannot be read either.
std::vector<DisplayMode> WindowBackend::DisplayModes() const {
    std::vector<DisplayMode> modes;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_Window));
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) == 0) modes.push_back(ToMode(m));
    }
    if (modes.empty()) modes.push_back(CurrentDisplayMode());
    return modes;
}

void WindowBackend::ReportScreen(Runtime& runtime) const {
    Screen& screen = runtime.Service<Screen>();
    screen.SetDpi(Dpi());
    screen.SetDisplayModes(CurrentDisplayMode(), DisplayModes());
}

void WindowBackend::BeginFrame(Color clear) {
    // Refitted every frame, so drawing follows the present output size even before a resize event
    // has been handled.
    m_Box = Letterbox::Fit(OutputSize(), kReference);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    const Color32 c = Color32::From(clear);
    // The clear colour also fills the bars around the box, and its alpha is replaced by full
    // opacity.
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(m_Renderer);
}

// Keeps a copy of the view for the Draw calls that follow and limits them to its viewport. The
// viewport is in reference pixels with y up, so its yMax edge gives the top of the output
// rectangle: a full 1080x1920 viewport in a 540x960 box gives 0, 0, 540, 960.
void WindowBackend::BeginView(const ViewSetup& view) {
    m_View = view;
    const Vector2 a = m_Box.ToOutput({view.viewport.xMin(), view.viewport.yMax()}, kReference);
    const Vector2 b = m_Box.ToOutput({view.viewport.xMax(), view.viewport.yMin()}, kReference);
    const SDL_Rect rect{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                        static_cast<int>(std::lround(b.x - a.x)), static_cast<int>(std::lround(b.y - a.y))};
    SDL_RenderSetClipRect(m_Renderer, &rect);
    if (view.clear) {
        const Color32 c = Color32::From(view.clearColor);
        // With blending off, the colour replaces what is there, alpha included; blended, a
        // translucent clear colour would let earlier views show through.
        SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(m_Renderer, &rect);
        SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    }
}

// Returns the GPU copy of a texture, creating or refreshing it as needed, or null when SDL cannot
// create one. The cache is keyed by address and holds only a weak reference, so it does not keep
// the texture alive.
SDL_Texture* WindowBackend::Upload(const TexturePtr& texture) {
    Uploaded& up = m_Textures[texture.get()];
    if (up.texture && (up.source.lock() != texture)) {  // a new texture at a freed one's address
        SDL_DestroyTexture(up.texture);
        up.texture = nullptr;
    }
    if (!up.texture) {
        up.texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->Width(),
                                       texture->Height());
        if (!up.texture) {
            log::Error("Cannot upload texture {} ({}x{}): {}", texture->Name(), texture->Width(), texture->Height(),
                       SDL_GetError());
            // Removing the entry lets the next draw try again and keeps null textures out of the
            // cache. It also ends the life of `up`, which must not be used after this.
            m_Textures.erase(texture.get());
            return nullptr;
        }
        SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
        up.source = texture;
        // Texture versions start at 1, so 0 is sure to differ below and forces the first upload.
        up.version = 0;
    }
    if (up.version != texture->Version()) {
        // The whole image is sent again, whatever changed; a row is width * 4 bytes, one byte per
        // channel.
        SDL_UpdateTexture(up.texture, nullptr, texture->Pixels().data(), texture->Width() * 4);
        up.version = texture->Version();
    }
    // Set on every call because SetFilter does not raise the version, so a changed filter would
    // otherwise go unnoticed.
    SDL_SetTextureScaleMode(up.texture, texture->Filter() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return up.texture;
}

// Transforms the vertices on the CPU, from local space through clip space and the reference screen
// to output pixels, then hands SDL the triangles. Needs a BeginView first for the matrix, the
// viewport and the clip.
void WindowBackend::Draw(const DrawItem& item) {
    if (!item.mesh || item.mesh->Empty()) return;
    SDL_Texture* tex = item.texture ? Upload(item.texture) : nullptr;
    // An item whose texture failed to upload is left out rather than drawn as plain coloured
    // shapes.
    if (item.texture && !tex) return;
    const Matrix4x4 toClip = m_View.worldToClip * item.localToWorld;
    const Rect& vp = m_View.viewport;
    const auto& verts = item.mesh->vertices;
    m_Vertices.resize(verts.size());
    for (std::size_t i = 0; i < verts.size(); ++i) {
        const Vector3 c = toClip.MultiplyPoint(verts[i].position);
        // Clip coordinates from -1 to 1 span the viewport: in one 1080 wide starting at 0, c.x = 0
        // lands at 540.
        const Vector2 screen{vp.x + (c.x + 1) * 0.5f * vp.width, vp.y + (c.y + 1) * 0.5f * vp.height};
        const Vector2 out = m_Box.ToOutput(screen, kReference);
        const Color32 col = verts[i].color;
        // v is flipped because mesh coordinates count up from the bottom while the pixel rows
        // start at the top.
        m_Vertices[i] = SDL_Vertex{{out.x, out.y}, {col.r, col.g, col.b, col.a}, {verts[i].uv.x, 1 - verts[i].uv.y}};
    }
    const auto& idx = item.mesh->indices;
    m_Indices.resize(idx.size());
    const auto count = static_cast<std::uint32_t>(verts.size());
    std::size_t n = 0;
    // Takes whole triangles only, so with 7 indices the last is ignored. A triangle naming a
    // vertex that does not exist is dropped alone; `n` counts the indices kept, which may be fewer
    // than the buffer holds.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] >= count || idx[i + 1] >= count || idx[i + 2] >= count) continue;
        m_Indices[n++] = static_cast<int>(idx[i]);
        m_Indices[n++] = static_cast<int>(idx[i + 1]);
        m_Indices[n++] = static_cast<int>(idx[i + 2]);
    }
    // The item's clip rectangle is in world space, so it goes through the camera's matrix but not
    // the item's own. SDL clips only to upright rectangles; the box around all four corners is
    // used, which is larger than the rectangle when the view is rotated.
    if (item.clip) {
        const Matrix4x4& wc = m_View.worldToClip;
        // Starts inside out, so the first corner sets all four limits.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        const Rect& r = item.clipRect;
        for (const Vector3& p : {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMin(), r.yMax(), 0},
                                 Vector3{r.xMax(), r.yMin(), 0}}) {
            const Vector3 c = wc.MultiplyPoint(p);
            const Vector2 o = m_Box.ToOutput({vp.x + (c.x + 1) * 0.5f * vp.width, vp.y + (c.y + 1) * 0.5f * vp.height}, kReference);
            x0 = std::min(x0, o.x), x1 = std::max(x1, o.x), y0 = std::min(y0, o.y), y1 = std::max(y1, o.y);
        }
        SDL_Rect view{};
        SDL_RenderGetClipRect(m_Renderer, &view);
        const SDL_Rect want{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                            static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
        SDL_Rect both{};
        // Nothing of the item would show. SDL's clip has not been altered yet, so there is nothing
        // to restore.
        if (!SDL_IntersectRect(&view, &want, &both)) return;
        SDL_RenderSetClipRect(m_Renderer, &both);
        SDL_RenderGeometry(m_Renderer, tex, m_Vertices.data(), static_cast<int>(m_Vertices.size()), m_Indices.data(),
                           static_cast<int>(n));
        // Puts the view's clip back for the next item.
        SDL_RenderSetClipRect(m_Renderer, &view);
        return;
    }
    SDL_RenderGeometry(m_Renderer, tex, m_Vertices.data(), static_cast<int>(m_Vertices.size()), m_Indices.data(),
                       static_cast<int>(n));
}

// Copies the box without its bars into a new texture. Call it before EndFrame, since SDL does not
// keep the back buffer's content after presenting. A failed read is logged and a texture is still
// returned, so the result is never null.
TexturePtr WindowBackend::ReadPixels() {
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    const SDL_Rect rect{static_cast<int>(m_Box.x), static_cast<int>(m_Box.y), static_cast<int>(m_Box.width),
                        static_cast<int>(m_Box.height)};
    auto out = std::make_shared<Texture>(rect.w, rect.h);
    if (SDL_RenderReadPixels(m_Renderer, &rect, SDL_PIXELFORMAT_RGBA32, out->MutablePixels().data(), rect.w * 4) != 0) {
        log::Error("Cannot read the window's pixels: {}", SDL_GetError());
    }
    return out;
}

void WindowBackend::EndFrame() {
    SDL_RenderPresent(m_Renderer);
    // Frees the GPU copies of textures that no longer exist anywhere else.
    std::erase_if(m_Textures, [](auto& entry) {
        if (!entry.second.source.expired()) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

// SDL gives positions in window units, while the box is in output pixels. With a 540x960 window
// and a 1080x1920 output the factor is 2, so (100, 50) becomes (200, 100) and then reference point
// (200, 1820).
Vector2 WindowBackend::WindowToScreen(float x, float y) const {
    const Vector2 win = WindowSize(), out = OutputSize();
    const float sx = win.x > 0 ? out.x / win.x : 1, sy = win.y > 0 ? out.y / win.y : 1;
    return m_Box.ToScreen({x * sx, y * sy}, kReference);
}

// Gives each finger a small number that stays the same until it lifts. Freed slots are reused,
// lowest first: if the finger in slot 0 lifts while another holds slot 1, the next finger gets 0.
// Without `allocate`, an unknown finger gives -1.
int WindowBackend::FingerSlot(SDL_FingerID finger, bool allocate) {
    for (std::size_t i = 0; i < m_Fingers.size(); ++i) {
        if (m_Fingers[i] == finger) return static_cast<int>(i);
    }
    if (!allocate) return -1;
    for (std::size_t i = 0; i < m_Fingers.size(); ++i) {
        if (m_Fingers[i] == -1) {
            m_Fingers[i] = finger;
            return static_cast<int>(i);
        }
    }
    m_Fingers.push_back(finger);
    return static_cast<int>(m_Fingers.size() - 1);
}

void WindowBackend::PumpEvents(InputSink* sink, Runtime& runtime) {
    SDL_Event e;
    m_HadEvents = false;
    while (SDL_PollEvent(&e)) {
        // A wake only ends the wait; it does not count as an event for HadEvents.
        if (e.type == m_WakeEvent) continue;
        m_HadEvents = true;
        HandleEvent(e, sink, runtime);
    }
}

bool WindowBackend::PressHeld() const {
    // The mask covers all mouse buttons, though only the left one is sent to the sink.
    if (SDL_GetMouseState(nullptr, nullptr) != 0) return true;
    return std::any_of(m_Fingers.begin(), m_Fingers.end(), [](SDL_FingerID f) { return f != -1; });
}

void WindowBackend::WaitForEvents(double seconds) {
    // Negative times become 0 and long ones stop at 10 seconds. Fractions of a millisecond are
    // cut, so 0.0005 does not wait at all.
    const int ms = static_cast<int>(std::clamp(seconds * 1000.0, 0.0, 10000.0));
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

void WindowBackend::WakeFromAnyThread() const {
    if (m_WakeEvent == static_cast<Uint32>(-1)) return;
    SDL_Event e{};
    e.type = m_WakeEvent;
    SDL_PushEvent(&e);
}

void WindowBackend::HandleEvent(const SDL_Event& e, InputSink* sink, Runtime& runtime) {
    switch (e.type) {
        case SDL_QUIT:
            // Repeated close requests ask the runtime to quit only once.
            if (!runtime.QuitRequested()) runtime.Quit();
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (!runtime.IsPaused()) runtime.SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (runtime.IsPaused()) runtime.SetPaused(false);
                    runtime.MarkRedraw();
                    break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    // Another display can also have another pixel density, so the box is refitted
                    // below as well.
                    ReportScreen(runtime);
                    [[fallthrough]];
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_EXPOSED:
                    // Done at once rather than at the next frame, so pointer events later in the
                    // same pump are mapped with the new size.
                    m_Box = Letterbox::Fit(OutputSize(), kReference);
                    runtime.MarkRedraw();
                    break;
                default: break;
            }
            return;
        default: break;
    }
    // Checked only now, so that closing, pausing and resizing work without a sink.
    if (!sink) return;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            // Pointer -1 stands for the mouse; fingers use their slot numbers from 0 up.
            sink->OnPointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up, -1,
                             WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                             e.type == SDL_MOUSEBUTTONDOWN});
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            sink->OnPointer({PointerAction::Move, -1, WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                             (e.motion.state & SDL_BUTTON_LMASK) != 0});
            return;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            // The position is asked for separately, as the mouse is now, to tell the sink where
            // the scroll applies.
            SDL_GetMouseState(&mx, &my);
            sink->OnScroll({e.wheel.preciseX, e.wheel.preciseY}, WindowToScreen(static_cast<float>(mx), static_cast<float>(my)));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down may take a slot; a move or lift from a finger not seen
            // going down is ignored.
            const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return;
            const Vector2 win = WindowSize();
            // Finger positions run from 0 to 1 across the window, so 0.5 in a 540-wide window is
            // 270.
            const Vector2 at = WindowToScreen(e.tfinger.x * win.x, e.tfinger.y * win.y);
            const PointerAction action = e.type == SDL_FINGERDOWN   ? PointerAction::Down
                                         : e.type == SDL_FINGERUP ? PointerAction::Up
                                                                  : PointerAction::Move;
            sink->OnPointer({action, slot, at, action != PointerAction::Up});
            // Freed after the sink has been told, so the Up carries the same slot as the Down.
            if (e.type == SDL_FINGERUP) m_Fingers[static_cast<std::size_t>(slot)] = -1;
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            sink->OnKey({static_cast<int>(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0});
            return;
        case SDL_TEXTINPUT:
            sink->OnTextInput(e.text.text);
            return;
        default: return;
    }
}

void WindowBackend::SetTextInput(bool wanted) {
    // Compares with SDL's own state, so calling this repeatedly with the same value does nothing.
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
}

}  // namespace engine
