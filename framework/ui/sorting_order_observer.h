#pragma once
// SortingOrderObserver: keeps a renderer (and, with allChild, every renderer below it) drawn at
// its canvas's sorting order plus an offset; the panel's canvas renumbering calls
// OnSortingOrderUpdate.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace engine {
class Canvas;
}

namespace fw {

class SortingOrderObserver : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    SortingOrderObserver() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::Canvas> m_TargetCanvas;
    int m_OrderOffset = 0;
    engine::Ref<engine::Behaviour> m_Renderer;  // a sprite or line renderer or a particle emitter
    bool allChild = false;

    void OnSortingOrderUpdate();

protected:
    void Awake() override;

private:
    void GatherRenderers();
    std::vector<engine::Ref<engine::Behaviour>> m_Renderers;
    bool m_Gathered = false;
};

}  // namespace fw
