/*
 * Plays one tween that moves the object to an end position, in local or world space. The start
 * position is settled once, at Awake or at the first StartAnim, and each run may jump back to it
 * first. m_Tweener holds the current move, and its state is what IsRunning reports.
 */
#include "framework/ui/anim/position_tween_behaviour.h"

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

namespace fw {

const engine::TypeInfo& PositionTweenBehaviour::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<PositionTweenBehaviour>("PositionTweenBehaviour", &TweenBehaviour::StaticType())
            .Field("m_DelayTime", &PositionTweenBehaviour::m_DelayTime)
            .Field("m_IsLocalPosition", &PositionTweenBehaviour::m_IsLocalPosition)
            .Field("m_AutoSyncStartPosition", &PositionTweenBehaviour::m_AutoSyncStartPosition)
            .Field("m_AdjustStartPosition", &PositionTweenBehaviour::m_AdjustStartPosition)
            .Field("m_StartPos", &PositionTweenBehaviour::m_StartPos)
            .Field("m_EndPosition", &PositionTweenBehaviour::m_EndPosition)
            .Field("m_Duration", &PositionTweenBehaviour::m_Duration)
            .Property("m_EaseMode", &PositionTweenBehaviour::EaseModeField, &PositionTweenBehaviour::SetEaseModeField)
            .Field("m_V0", &PositionTweenBehaviour::m_V0)
            .Field("m_V1", &PositionTweenBehaviour::m_V1);
    return info;
}

void PositionTweenBehaviour::TakeStartPosition() {
    // Without this guard a later StartAnim would take the place where the last move ended as the
    // new start.
    if (m_HasInit) return;
    m_HasInit = true;
    if (m_AutoSyncStartPosition) {
        m_StartPos = m_IsLocalPosition ? GetTransform().LocalPosition() : GetTransform().Position();
    }
}

void PositionTweenBehaviour::StartAnim(float delayTime) {
    TakeStartPosition();
    engine::Transform& t = GetTransform();
    if (m_AdjustStartPosition) {
        if (m_IsLocalPosition) t.SetLocalPosition(m_StartPos);
        else t.SetPosition(m_StartPos);
    }
    // The old move must die before the new one is stored, or two tweens would write the same
    // position and the first could no longer be stopped.
    m_Tweener.Kill();
    if (m_IsLocalPosition) {
        m_Tweener = engine::DoLocalMove(t, m_EndPosition, m_Duration).SetEase(m_EaseMode, m_V0, m_V1);
    } else {
        m_Tweener = engine::DoMove(t, m_EndPosition, m_Duration).SetEase(m_EaseMode);
    }
    // With m_DelayTime 0.5, StartAnim(2) waits 2 s and StartAnim(0) waits 0.5 s, so a caller
    // cannot ask for no delay by passing 0.
    const float delay = delayTime > 0 ? delayTime : m_DelayTime;
    if (delay > 0) m_Tweener.SetDelay(delay);
    m_Tweener.OnComplete([this] { m_Tweener = {}; });
}

void PositionTweenBehaviour::StopAnim() {
    m_Tweener.Kill();
    m_Tweener = {};
}

}  // namespace fw
