/*
 * Computes one draw order, the canvas's current order plus the offset, and pushes it to the main
 * renderer and, with allChild, to the renderers gathered from the owner. The gathered list is
 * filled at wake, or at the first update that finds it missing, and reused afterwards, so a
 * renderer added later is not in it.
 */
#include "framework/ui/sorting_order_observer.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "framework/ui/renderer_sorting.h"

namespace fw {

const engine::TypeInfo& SortingOrderObserver::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SortingOrderObserver>("SortingOrderObserver", &engine::Behaviour::StaticType())
            .Field("m_TargetCanvas", &SortingOrderObserver::m_TargetCanvas)
            .Field("m_OrderOffset", &SortingOrderObserver::m_OrderOffset)
            .Field("m_Renderer", &SortingOrderObserver::m_Renderer)
            .Field("allChild", &SortingOrderObserver::allChild);
    return info;
}

void SortingOrderObserver::Awake() {
    if (allChild) GatherRenderers();
}

void SortingOrderObserver::GatherRenderers() {
    m_Renderers.clear();
    for (engine::Behaviour* r : renderer_sorting::RenderersIn(Owner())) m_Renderers.emplace_back(r);
    m_Gathered = true;
}

void SortingOrderObserver::OnSortingOrderUpdate() {
    engine::Behaviour* renderer = m_Renderer.Get();
    engine::Canvas* canvas = m_TargetCanvas.Get();
    if (!renderer || !canvas) return;
    // Covers allChild being switched on after Awake, or an update that comes before it; otherwise
    // the list would still be empty.
    if (allChild && !m_Gathered) GatherRenderers();
    // A canvas order of 100 with an offset of 5 gives 105, read afresh on each call.
    const int order = canvas->SortingOrder() + m_OrderOffset;
    renderer_sorting::SetSortingOrder(*renderer, order);
    if (!allChild) return;
    for (const engine::Ref<engine::Behaviour>& r : m_Renderers) {
        // A renderer destroyed since the gathering yields null and is skipped.
        if (engine::Behaviour* live = r.Get()) renderer_sorting::SetSortingOrder(*live, order);
    }
}

}  // namespace fw
