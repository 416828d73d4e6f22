#include "engine/ui/canvas_update_registry.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_font.h"

namespace engine {

namespace {
int Depth(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.Parent(); p; p = p->Parent()) ++d;
    return d;
}
}  // namespace

CanvasUpdateRegistry::CanvasUpdateRegistry(Runtime& runtime) : m_Runtime(runtime) {
    // After behaviours' LateUpdate and after other LateUpdate hooks of order 0 (tweens of sizes
    // and positions that run there land in this frame's layout).
    m_Hook = runtime.AddPhaseHook(FramePhase::LateUpdate, [this] { PerformUpdate(); }, 100);
}

CanvasUpdateRegistry::~CanvasUpdateRegistry() { m_Runtime.RemovePhaseHook(m_Hook); }

CanvasUpdateRegistry& CanvasUpdateRegistry::Get() { return Runtime::Current().Service<CanvasUpdateRegistry>(); }

void CanvasUpdateRegistry::AddCanvas(Canvas& canvas) {
    if (std::find(m_Canvases.begin(), m_Canvases.end(), &canvas) == m_Canvases.end()) m_Canvases.push_back(&canvas);
}

void CanvasUpdateRegistry::RemoveCanvas(Canvas& canvas) { std::erase(m_Canvases, &canvas); }

void CanvasUpdateRegistry::QueueLayout(RectTransform& root) {
    if (m_RebuildingLayout) return;
    for (const auto& r : m_LayoutQueue) {
        if (r == &root) return;
    }
    m_LayoutQueue.emplace_back(&root);
}

void CanvasUpdateRegistry::QueueGraphic(Graphic& graphic) { m_GraphicQueue.emplace_back(&graphic); }

void CanvasUpdateRegistry::RebuildQueuedLayouts() {
    if (m_LayoutQueue.empty() || m_RebuildingLayout) return;
    {
        std::vector<Ref<RectTransform>> queue;
        queue.swap(m_LayoutQueue);
        std::stable_sort(queue.begin(), queue.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
            const int da = a ? Depth(a->Owner()) : 0, db = b ? Depth(b->Owner()) : 0;
            return da < db;
        });
        m_RebuildingLayout = true;
        for (const auto& r : queue) {
            if (!r || !r->Owner().ActiveInHierarchy()) continue;
            LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
            ++m_Stats.layoutRebuilds;
        }
        m_RebuildingLayout = false;
    }

}

void CanvasUpdateRegistry::PerformUpdate() {
    // Canvases are placed first: a new screen size changes root rects, which marks layouts.
    // Placement never enables or disables canvases, so the list holds still.
    for (std::size_t i = 0; i < m_Canvases.size(); ++i) {
        if (m_Canvases[i]->IsRootCanvas()) m_Canvases[i]->UpdatePlacement();
    }

    RebuildQueuedLayouts();

    // A cleared glyph atlas invalidates every text mesh.
    const std::uint64_t atlas = UiGlyphAtlas::Instance().Generation();
    if (atlas != m_AtlasGeneration) {
        m_AtlasGeneration = atlas;
        const std::vector<Canvas*> canvases = m_Canvases;
        for (Canvas* c : canvases) {
            if (!c->IsRootCanvas()) continue;
            canvas_walk::Walk(*c, [](Graphic& g, const canvas_walk::State&, std::int64_t) {
                if (g.MainTexture() == UiGlyphAtlas::Instance().GetTexture()) g.SetVerticesDirty();
            });
        }
    }

    if (!m_GraphicQueue.empty()) {
        std::vector<Ref<Graphic>> queue;
        queue.swap(m_GraphicQueue);
        for (const auto& g : queue) {
            if (!g) continue;
            g->m_Queued = false;
            if (!g->IsActiveAndEnabled() || !g->IsVerticesDirty()) continue;
            g->Rebuild();
            ++m_Stats.graphicRebuilds;
        }
    }
}

}  // namespace engine
