/*
 * Decides each frame whether the picture has to be drawn again, and draws it. CollectAll() gathers
 * every camera's sorted items into m_Views and hashes what it saw; DrawViews() then runs those
 * items through their shaders into the backend, or into the camera's target texture. The views
 * hold plain camera pointers, so drawing has to follow directly on collecting. RenderIfNeeded() is
 * the per-frame path, while Render() and Capture() draw regardless of changes.
 */
#include "engine/render/render_service.h"

#include <cstring>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_source.h"
#include "engine/render/software_rasterizer.h"

namespace engine {
namespace {

// Order-dependent hash of the values added: the same items in another order give a different
// result. Pointers count by address and floats by their bits, so 0.0 and -0.0 differ.
struct Fingerprint {
    std::uint64_t h = 1469598103934665603ull;
    void Add(std::uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    }
    void Add(const void* p) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void Add(float f) {
        std::uint32_t bits;
        static_assert(sizeof bits == sizeof f);
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
};

// The camera's view onto a target of `targetSize` pixels.
ViewSetup ViewOf(const Camera& camera, Vector2 targetSize) {
    ViewSetup v;
    // The camera's viewport is in fractions of the target: {0, 0.5, 1, 0.5} on 540x960 becomes {0,
    // 480, 540, 480}, an aspect of 1.125.
    v.viewport = {camera.viewport.x * targetSize.x, camera.viewport.y * targetSize.y, camera.viewport.width * targetSize.x,
                  camera.viewport.height * targetSize.y};
    // A viewport without height uses an aspect of 1 instead of dividing by zero.
    v.worldToClip = camera.WorldToClip(v.viewport.height > 0 ? v.viewport.width / v.viewport.height : 1.0f);
    v.clear = camera.clearColor;
    v.clearColor = camera.backgroundColor;
    return v;
}

}  // namespace

RenderService::RenderService(Runtime& runtime) : m_Runtime(runtime) {}

RenderService::~RenderService() {
    // The hook's lambda captures this, so it must not outlive the service.
    if (m_Hook) m_Runtime.RemovePhaseHook(m_Hook);
}

void RenderService::SetBackend(std::unique_ptr<RenderBackend> backend) {
    m_Backend = std::move(backend);
    if (m_Backend) m_Runtime.SetScreenPixels(m_Backend->ScreenSize());
    // Added once and kept when the backend is replaced or set to null; RenderIfNeeded() does
    // nothing while there is none.
    if (!m_Hook) m_Hook = m_Runtime.AddPhaseHook(FramePhase::Render, [this] { RenderIfNeeded(); });
    m_Runtime.MarkRedraw();
}

void RenderService::Collect(Camera& camera, DrawList& out) {
    out.Clear();
    auto& registry = m_Runtime.Service<RenderRegistry>();
    // A source may enable or disable others while collecting; walk a copy.
    const std::vector<RenderSource*> sources = registry.Sources();
    for (RenderSource* s : sources) s->Collect(camera, out);
    out.Sort();
}

std::uint64_t RenderService::CollectAll() {
    auto& registry = m_Runtime.Service<RenderRegistry>();
    registry.InvalidateHierarchy();
    Fingerprint f;
    const Vector2 screen = m_Runtime.ScreenPixels();
    f.Add(screen.x), f.Add(screen.y);
    m_ViewCount = 0;
    for (Camera* camera : Camera::AllCameras()) {
        // Slots are reused from frame to frame and m_Views never shrinks here. Entries past
        // m_ViewCount are left over from earlier frames and their cameras may be gone, so loops
        // must stop at the count.
        if (m_ViewCount == m_Views.size()) m_Views.push_back({});
        View& view = m_Views[m_ViewCount++];
        view.camera = camera;
        Collect(*camera, view.items);
        f.Add(camera);
        f.Add(camera->GetTransform().Version());
        f.Add(camera->orthographicSize);
        f.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(camera->cullingMask)));
        f.Add(camera->viewport.x), f.Add(camera->viewport.y), f.Add(camera->viewport.width), f.Add(camera->viewport.height);
        f.Add(camera->backgroundColor.r), f.Add(camera->backgroundColor.g), f.Add(camera->backgroundColor.b);
        f.Add(camera->backgroundColor.a), f.Add(static_cast<std::uint64_t>(camera->clearColor));
        f.Add(camera->targetTexture.get());
        f.Add(static_cast<std::uint64_t>(view.items.Items().size()));
        for (const DrawItem& item : view.items.Items()) {
            // Only the mesh's identity goes in. New vertices in the same mesh, or a new item
            // matrix, don't alter the fingerprint by themselves; such changes need the runtime's
            // redraw mark.
            f.Add(item.mesh);
            f.Add(item.texture.get());
            f.Add(item.texture ? item.texture->Version() : 0);
            f.Add(item.material.get());
            // The version catches a material edited in place, whose address stays the same.
            f.Add(item.material ? item.material->Version() : 0);
            if (item.material && item.material->MainTexture()) f.Add(item.material->MainTexture()->Version());
        }
    }
    registry.InvalidateHierarchy();
    return f.h;
}

// The scratch and derived state is shared by all views and targets; only the emitter decides where
// the shaded items land.
void RenderService::ShadeInto(const std::vector<DrawItem>& items, const ShaderContext::Emitter& emit) {
    ShaderContext context(emit, m_Scratch, m_Derived);
    for (const DrawItem& item : items) m_Shaders.Run(item, context);
}

void RenderService::DrawViews(bool readBack, TexturePtr* pixels) {
    if (!m_Backend) return;
    const Vector2 screen = m_Backend->ScreenSize();
    // A changed size also enters the next CollectAll() fingerprint, so the following frame is
    // drawn again.
    if (screen != m_Runtime.ScreenPixels()) m_Runtime.SetScreenPixels(screen);
    m_Backend->BeginFrame(background);
    RenderBackend* backend = m_Backend.get();
    for (std::size_t i = 0; i < m_ViewCount; ++i) {
        View& view = m_Views[i];
        Camera& camera = *view.camera;
        if (camera.targetTexture) {
            // Cameras with a target texture use the software rasteriser whatever the backend is,
            // and take their aspect from the texture, not the screen.
            SoftwareRasterizer raster(*camera.targetTexture);
            raster.SetView(ViewOf(camera, {static_cast<float>(camera.targetTexture->Width()),
                                           static_cast<float>(camera.targetTexture->Height())}));
            ShadeInto(view.items.Items(), [&raster](const DrawItem& item) { raster.Draw(item); });
            continue;
        }
        backend->BeginView(ViewOf(camera, screen));
        ShadeInto(view.items.Items(), [backend](const DrawItem& item) { backend->Draw(item); });
    }
    // Read while the frame is still open, since EndFrame() closes it.
    if (readBack && pixels) *pixels = m_Backend->ReadPixels();
    m_Backend->EndFrame();
    m_Derived.Prune();
    ++m_FramesDrawn;
}

bool RenderService::RenderIfNeeded() {
    if (!m_Backend) return false;
    // Taken before collecting, so a mark set by a source during collection is left for the next
    // frame. Collecting runs even without a mark, because the fingerprint comes from it.
    const bool marked = m_Runtime.TakeRedraw();
    const std::uint64_t fingerprint = CollectAll();
    const bool changed = fingerprint != m_LastFingerprint;
    m_LastFingerprint = fingerprint;
    if (!marked && !changed) return false;
    DrawViews(false, nullptr);
    return true;
}

void RenderService::Render() {
    m_Runtime.TakeRedraw();
    // Storing the fingerprint keeps the next RenderIfNeeded() from drawing the same picture again.
    m_LastFingerprint = CollectAll();
    DrawViews(false, nullptr);
}

TexturePtr RenderService::Capture() {
    // Returns before the redraw mark is taken, so a failed capture doesn't swallow a pending
    // redraw.
    if (!m_Backend) return nullptr;
    m_Runtime.TakeRedraw();
    m_LastFingerprint = CollectAll();
    TexturePtr pixels;
    DrawViews(true, &pixels);
    return pixels;
}

// Draws one camera at once, without needing a backend and ignoring the camera's own targetTexture.
// The items go into a local list, so m_Views and the last fingerprint stay as they were.
void RenderService::RenderCameraToTexture(Camera& camera, Texture& target) {
    auto& registry = m_Runtime.Service<RenderRegistry>();
    registry.InvalidateHierarchy();
    DrawList items;
    Collect(camera, items);
    registry.InvalidateHierarchy();
    SoftwareRasterizer raster(target);
    raster.SetView(ViewOf(camera, {static_cast<float>(target.Width()), static_cast<float>(target.Height())}));
    ShadeInto(items.Items(), [&raster](const DrawItem& item) { raster.Draw(item); });
}

}  // namespace engine
