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
    // Shallow roots first; roots of equal depth keep their queue order. Depths are taken once, before
    // any rebuild moves things. m_LayoutWork keeps its capacity from frame to frame.
    m_LayoutWork.clear();
    for (auto& r : m_LayoutQueue) {
        const int depth = r ? Depth(r->Owner()) : 0;
        m_LayoutWork.push_back({depth, m_LayoutWork.size(), std::move(r)});
    }
    m_LayoutQueue.clear();
    std::sort(m_LayoutWork.begin(), m_LayoutWork.end(), [](const QueuedLayout& a, const QueuedLayout& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    m_RebuildingLayout = true;
    for (const auto& q : m_LayoutWork) {
        if (!q.rect || !q.rect->Owner().ActiveInHierarchy()) continue;
        LayoutRebuilder::ForceRebuildLayoutImmediate(*q.rect);
        ++m_Stats.layoutRebuilds;
    }
    m_RebuildingLayout = false;
    m_LayoutWork.clear();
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
        // The frame's queue is walked from a local vector, so graphics queued meanwhile wait for the
        // next frame. The two vectors trade storage (m_GraphicWork holds the spare, empty), so
        // neither allocates once grown; a nested update would only find no spare.
        std::vector<Ref<Graphic>> queue;
        queue.swap(m_GraphicWork);
        queue.swap(m_GraphicQueue);
        for (const auto& g : queue) {
            if (!g) continue;
            g->m_Queued = false;
            if (!g->IsActiveAndEnabled() || !g->IsVerticesDirty()) continue;
            g->Rebuild();
            ++m_Stats.graphicRebuilds;
        }
        queue.clear();
        m_GraphicWork.swap(queue);
    }
}

}  // namespace engine
