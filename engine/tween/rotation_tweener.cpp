/*
 * Turns an object from its starting rotation by an Euler delta. Startup reads the start through
 * the getter and reduces each mode to one delta in degrees, so it must run before Render. Render
 * scales that delta by the eased position and builds the rotation afresh from the stored start, so
 * frames do not accumulate error.
 */
#include "engine/tween/rotation_tweener.h"

namespace engine::detail {

RotationTweener::RotationTweener(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                                 Vector3 endEuler, float seconds, RotateMode mode)
    : m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_EndArg(endEuler), m_Mode(mode) {
    duration = seconds;
}

void RotationTweener::Startup() {
    m_StartRotation = m_Getter();
    m_StartEuler = m_StartRotation.EulerAngles();
    switch (m_Mode) {
        case RotateMode::Fast: {
            const Vector3 end = relative ? m_StartEuler + m_EndArg : m_EndArg;
            // From 350 to 10 degrees this gives +20, not -340.
            m_Delta = {DeltaAngle(m_StartEuler.x, end.x), DeltaAngle(m_StartEuler.y, end.y),
                       DeltaAngle(m_StartEuler.z, end.z)};
            break;
        }
        case RotateMode::FastBeyond360:
            m_Delta = relative ? m_EndArg : m_EndArg - m_StartEuler;
            break;
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd: m_Delta = m_EndArg; break;
    }
}

void RotationTweener::Render(double, double to, Mode) {
    const LoopPoint p = Locate(to);
    float e = EaseAt(p.t);
    // Each finished loop adds one whole delta: halfway through loop 2 under a linear ease, e is
    // 2.5.
    if (loopType == LoopType::Incremental) e += static_cast<float>(p.loop);
    const Vector3 turned = m_Delta * e;
    switch (m_Mode) {
        case RotateMode::Fast:
        case RotateMode::FastBeyond360: m_Setter(Quaternion::Euler(m_StartEuler + turned)); break;
        // Multiplying on the left turns about the world axes, while the right-hand product below
        // turns about the object's own.
        case RotateMode::WorldAxisAdd: m_Setter(Quaternion::Euler(turned) * m_StartRotation); break;
        case RotateMode::LocalAxisAdd: m_Setter(m_StartRotation * Quaternion::Euler(turned)); break;
    }
}

void RotationTweener::Dispose() {
    TweenCore::Dispose();
    m_Getter = nullptr;
    m_Setter = nullptr;
}

}  // namespace engine::detail
