#pragma once
// Internal: a rotation tween over Euler angles (degrees) through a quaternion getter and setter.

#include <functional>

#include "engine/core/math.h"
#include "engine/tween/rotate_mode.h"
#include "engine/tween/tween_core.h"

namespace engine::detail {

class RotationTweener final : public TweenCore {
public:
    RotationTweener(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 endEuler,
                    float seconds, RotateMode mode);

    void Startup() override;
    void Render(double from, double to, Mode mode) override;
    void Dispose() override;

private:
    std::function<Quaternion()> m_Getter;
    std::function<void(Quaternion)> m_Setter;
    Vector3 m_EndArg;
    RotateMode m_Mode;
    Quaternion m_StartRotation;
    Vector3 m_StartEuler;
    Vector3 m_Delta;
};

}  // namespace engine::detail
