#pragma once
// Moves its object from a start position to an end position (local or world units) once started.

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "framework/ui/anim/tween_behaviour.h"

namespace fw {

class PositionTweenBehaviour : public TweenBehaviour {
    TOVEX_COMPONENT_TYPE()
public:
    // Start delay (seconds) used when StartAnim gets none.
    float m_DelayTime = 0;
    bool m_IsLocalPosition = true;
    // Take the start position from the object once.
    bool m_AutoSyncStartPosition = false;
    // Jump to the start position before moving.
    bool m_AdjustStartPosition = true;
    engine::Vector3 m_StartPos;
    engine::Vector3 m_EndPosition;
    float m_Duration = 0.6f;
    engine::Ease m_EaseMode = engine::Ease::OutElastic;
    // Amplitude (or overshoot) and period of the curve; the world-position move uses neither.
    float m_V0 = 0.1f;
    float m_V1 = 0.3f;

    engine::Vector3 startPos() const { return m_StartPos; }
    void startPos(engine::Vector3 p) { m_StartPos = p; }
    engine::Vector3 endPos() const { return m_EndPosition; }
    void endPos(engine::Vector3 p) { m_EndPosition = p; }

    // delayTime > 0, else m_DelayTime > 0, delays the move.
    void StartAnim(float delayTime) override;
    void StopAnim() override;
    bool IsRunning() const { return m_Tweener.IsActive(); }

protected:
    void Awake() override { TakeStartPosition(); }
    // The move's completion callback holds this component.
    void OnDestroy() override { m_Tweener.Kill(); }

private:
    void TakeStartPosition();
    int EaseModeField() const { return static_cast<int>(m_EaseMode); }
    void SetEaseModeField(int ease) { m_EaseMode = static_cast<engine::Ease>(ease); }

    engine::Tween m_Tweener;
    bool m_HasInit = false;
};

}  // namespace fw
