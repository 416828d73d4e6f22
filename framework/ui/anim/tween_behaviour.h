#pragma once
// Base of the self-running tween components: with m_AutoPlayOnStart the animation starts (without
// delay) when the component starts.

#include "engine/core/component.h"
#include "engine/core/field_table.h"

namespace fw {

class TweenBehaviour : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()
public:
    TweenBehaviour() : engine::Behaviour(engine::kHookNone) {}

    // Editor convenience: set, it plays the animation once and clears itself at the next start.
    bool m_DebugFlag = false;
    bool m_AutoPlayOnStart = false;
    // Read by nothing.
    bool m_IsLoop = false;

    virtual void StartAnim(float /*delayTime*/) {}
    virtual void StopAnim() {}

protected:
    void Start() override;
};

}  // namespace fw
