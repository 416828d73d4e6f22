/*
 * Starts a derived component's animation from the Start hook when autoplay is set.
 */
#include "framework/ui/anim/tween_behaviour.h"

namespace fw {

const engine::TypeInfo& TweenBehaviour::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<TweenBehaviour>("TweenBehaviour", &engine::Behaviour::StaticType())
            .Field("m_DebugFlag", &TweenBehaviour::m_DebugFlag)
            .Field("m_AutoPlayOnStart", &TweenBehaviour::m_AutoPlayOnStart)
            .Field("m_IsLoop", &TweenBehaviour::m_IsLoop);
    return info;
}

void TweenBehaviour::Start() {
    if (m_DebugFlag) m_DebugFlag = false;
    // 0 means no delay is requested; PositionTweenBehaviour then falls back to its own
    // m_DelayTime.
    if (m_AutoPlayOnStart) StartAnim(0);
}

}  // namespace fw
