#pragma once
// ScrollRectProtect: keeps its scroll view's normalised position inside [0, 1]. Each frame, when
// either coordinate lies outside, both are written back clamped; otherwise nothing is written.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace engine {
class ScrollRect;
}

namespace fw {

class ScrollRectProtect : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    ScrollRectProtect() : engine::Behaviour(engine::kHookUpdate) {}
    engine::Ref<engine::ScrollRect> m_ScrollRect;  // the one on the same object when unset
    // One check; true when it wrote.
    bool Protect();

protected:
    void Update() override { Protect(); }
};

}  // namespace fw
