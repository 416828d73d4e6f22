#pragma once
// CanvasUpdateRegistry: the UI's once-per-frame work, in the LateUpdate phase after every
// behaviour's LateUpdate: root canvases place themselves on the screen, queued layouts are rebuilt,
// then queued graphics rebuild their meshes. Only what was marked since the last frame is
// rebuilt; a frame in which nothing changed does no layout and no mesh work.

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

class CanvasUpdateRegistry : public RuntimeService {
public:
    explicit CanvasUpdateRegistry(Runtime& runtime);
    ~CanvasUpdateRegistry() override;

    // The current runtime's registry (made on first use).
    static CanvasUpdateRegistry& Get();

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    const std::vector<Canvas*>& Canvases() const { return m_Canvases; }

    // Queues a layout root (see LayoutRebuilder::MarkLayoutForRebuild). Ignored while a layout
    // rebuild runs: that rebuild covers its whole subtree.
    void QueueLayout(RectTransform& root);
    void QueueGraphic(Graphic& graphic);
    bool IsRebuildingLayout() const { return m_RebuildingLayout; }

    // Runs the frame's work at once (the LateUpdate hook calls it; so can a forced update).
    void PerformUpdate();
    // Rebuilds the queued layouts now (before reading sizes that depend on them).
    void RebuildQueuedLayouts();

    // Totals since start-up, for tests and benchmarks.
    struct Stats {
        std::int64_t layoutRebuilds = 0;
        std::int64_t graphicRebuilds = 0;
    };
    const Stats& GetStats() const { return m_Stats; }

private:
    Runtime& m_Runtime;
    int m_Hook = 0;
    std::vector<Canvas*> m_Canvases;
    std::vector<Ref<RectTransform>> m_LayoutQueue;
    std::vector<Ref<Graphic>> m_GraphicQueue;
    // Storage reused by each frame's rebuild (empty between rebuilds; capacity kept).
    struct QueuedLayout {
        int depth = 0;
        std::size_t order = 0;
        Ref<RectTransform> rect;
    };
    std::vector<QueuedLayout> m_LayoutWork;
    std::vector<Ref<Graphic>> m_GraphicWork;
    bool m_RebuildingLayout = false;
    std::uint64_t m_AtlasGeneration = 0;
    Stats m_Stats;
};

}  // namespace engine
