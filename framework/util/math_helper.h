#pragma once
// Angles of 2D vectors (degrees, from the x axis, counter-clockwise) and the moving direction an
// angle stands for.

#include "engine/core/math.h"
#include "framework/util/enum_table.h"

namespace fw {

#define FW_MOVING_DIR(X)                                                                                   \
    X(kNull, 0) X(kUp, 1) X(kDown, 2) X(kLeft, 3) X(kRight, 4) X(kUp_Right, 5) X(kUp_Left, 6) X(kDown_Right, 7) \
        X(kDown_Left, 8)
enum class eMovingDir { FW_MOVING_DIR(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(eMovingDir, FW_MOVING_DIR, Plain)

class MathHelper {
public:
    MathHelper() = delete;

    // atan2(v.y, v.x) in degrees; z is ignored.
    static float AngleOfVector(engine::Vector3 v);
    // The angle of (to - from) on x and y.
    static float AngleFrom2Position(engine::Vector3 from, engine::Vector3 to);
    // -45..30 right, (30, 90] up-right, (90, 150] up-left, above 150 left, [-90, -45) down-right,
    // [-135, -90) down-left, below -135 (or NaN) left. kUp, kDown and kNull are never returned.
    static eMovingDir Angle2AnimDir(float angle);
};

}  // namespace fw
