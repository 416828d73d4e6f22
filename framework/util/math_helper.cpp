/*
 * Computes angles with atan2 and sorts an angle into one of six directions.
 */
#include "framework/util/math_helper.h"

#include <cmath>

namespace fw {

namespace {
constexpr float kRadToDeg = 57.29578f;
}

float MathHelper::AngleOfVector(engine::Vector3 v) { return std::atan2(v.y, v.x) * kRadToDeg; }

// Equal positions give 0 degrees.
float MathHelper::AngleFrom2Position(engine::Vector3 from, engine::Vector3 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg;
}

// The angle is not wrapped, so pass -180 to 180 as atan2 yields: 350 counts as above 150 and gives
// kLeft.
eMovingDir MathHelper::Angle2AnimDir(float angle) {
    if (angle >= -45 && angle <= 30) return eMovingDir::kRight;
    if (angle > 30 && angle <= 90) return eMovingDir::kUp_Right;
    if (angle > 90 && angle <= 150) return eMovingDir::kUp_Left;
    if (angle > 150) return eMovingDir::kLeft;
    if (angle >= -90 && angle < -45) return eMovingDir::kDown_Right;
    if (angle >= -135 && angle < -90) return eMovingDir::kDown_Left;
    return eMovingDir::kLeft;
}

}  // namespace fw
