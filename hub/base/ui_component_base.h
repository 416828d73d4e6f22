#pragma once
// UIComponentBase: the base of the hub's UI items (board cells, nodes, grids, result cards). It
// gives the element's rectangle transform, a cached canvas group, and three canned effects:
// shake, pulse and twist. Each effect runs as a routine owned by this component (so it ends with
// the component or when its object leaves the active hierarchy) and plays one short tween per
// step; starting an effect stops the previous one of the same kind, together with its tween.
// Durations are seconds of scaled time; positions are anchored-position canvas units; angles are
// degrees. Main thread only.

#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace hub {

class UIComponentBase : public engine::UIBehaviour {
    TOVEX_COMPONENT_TYPE()

public:
    UIComponentBase() = default;

    // The element's rectangle transform (a UI component always has one).
    engine::RectTransform& RectT() const;
    // The element's canvas group: on first use its own, or one added when it has none; later uses
    // return the cached one (re-fetched when the cached group was destroyed).
    engine::CanvasGroup& CG();

    // axis 0 horizontal, any other value vertical; `pos` the rest anchored position.
    void Shake(int axis, engine::Vector2 pos, int shakeAmount, float shakeForce, float shakeAnimDuration);
    // `origScale` the rest scale; `pulseForce` a scale factor.
    void Pulse(engine::Vector2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
    // `twistForce` in degrees.
    void Twist(int twistAmount, float twistForce, float twistAnimDuration);

    // One shake step each: a tween of the anchored x (or y) from its current value.
    void ShakeLeft(float origX, float animDuration, float shakeForce);
    void ShakeRight(float origX, float animDuration, float shakeForce);
    void ShakeUp(float origY, float animDuration, float shakeForce);
    void ShakeDown(float origY, float animDuration, float shakeForce);

    // Stops `routine` (and the step tween of its effect) when it runs; clears the handle.
    void StopRoutine(engine::RoutineHandle& routine);

    bool IsShaking() const { return engine::IsRoutineRunning(shakeRoutine); }
    bool IsPulsing() const { return engine::IsRoutineRunning(pulseRoutine); }
    bool IsTwisting() const { return engine::IsRoutineRunning(twistRoutine); }

protected:
    explicit UIComponentBase(unsigned hooks) : engine::UIBehaviour(hooks) {}

    engine::Routine StartShake(int axis, engine::Vector2 pos, int shakeAmount, float shakeForce,
                               float shakeAnimDuration);
    engine::Routine StartPulse(engine::Vector2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
    engine::Routine StartTwist(int twistAmount, float twistForce, float twistAnimDuration);

    // The running effect routine of each kind (empty when none runs).
    engine::RoutineHandle shakeRoutine;
    engine::RoutineHandle pulseRoutine;
    engine::RoutineHandle twistRoutine;
    // Cached by CG(); not owned (the group belongs to the element's object).
    engine::Ref<engine::CanvasGroup> canvasGroup;

private:
    void MoveAnchoredAxis(int axis, float to, float duration);
    void ScaleTo(engine::Vector2 to, float duration);
    void RotateZ(float from, float to, float duration);
    // The identity of the step tweens of one effect, for killing them with the routine.
    const void* EffectTarget(const engine::RoutineHandle& routine) const { return &routine; }
};

}  // namespace hub
