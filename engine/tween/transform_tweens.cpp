/*
 * Builds each tween from a getter and a setter lambda that capture the Transform by reference.
 * Whole-vector and quaternion tweens go straight to Tweens::To, single axes pass through Axis, and
 * Euler rotations, shakes and punches create their own tweener, register it and tie it to the
 * transform in Linked. The link matters because of those references: TweenCore::MoveTo checks it
 * before it reads or writes a value, so a tween of a freed transform ends without calling the
 * lambdas.
 */
#include "engine/tween/transform_tweens.h"

#include <cmath>

#include "engine/tween/path_tweener.h"
#include "engine/tween/rotation_tweener.h"
#include "engine/tween/tweens.h"

namespace engine {

namespace {

// std::round takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

// Register is given only the tweener, so the transform has to be attached here. The handle is
// passed by value but shares its core with the registered tween, so the settings reach the running
// tween.
Tween Linked(Transform& t, Tween tween) {
    tween.SetLink(t).SetTarget(&t);
    return tween;
}

// Rounding is left to the PathTweener, which receives `snapping`; the setters passed in here write
// the value as it comes.
Tween Path(Transform& t, std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> points,
           float seconds, bool snapping) {
    return Linked(t, Tweens::Register(std::make_shared<detail::PathTweener>(std::move(get), std::move(set),
                                                                            std::move(points), seconds, snapping)));
}

Tween LocalPosition(Transform& t, std::vector<Vector3> points, float seconds, bool snapping) {
    return Path(t, [&t] { return t.LocalPosition(); }, [&t](Vector3 v) { t.SetLocalPosition(v); }, std::move(points),
                seconds, snapping);
}
// Runs on Euler angles instead of quaternions because the path points are Vector3 values.
Tween LocalEuler(Transform& t, std::vector<Vector3> points, float seconds) {
    return Path(t, [&t] { return t.LocalEulerAngles(); }, [&t](Vector3 v) { t.SetLocalEulerAngles(v); },
                std::move(points), seconds, false);
}
Tween LocalScale(Transform& t, std::vector<Vector3> points, float seconds) {
    return Path(t, [&t] { return t.LocalScale(); }, [&t](Vector3 v) { t.SetLocalScale(v); }, std::move(points), seconds,
                false);
}

// One component of a vector property; the others are read back on every write.
template <class Get, class Set>
Tween Axis(Transform& t, int axis, float to, float seconds, bool snapping, Get get, Set set) {
    // `get` and `set` are member function pointers copied into the lambdas, so one body serves
    // position and scale alike. Axis 0 is x, 1 is y and any other number is z.
    return Tweens::To<float>(
        t, [&t, axis, get] { return (t.*get)().*(axis == 0 ? &Vector3::x : axis == 1 ? &Vector3::y : &Vector3::z); },
        [&t, axis, snapping, get, set](float v) {
            // Reading the vector afresh lets tweens of different axes run on one transform at the
            // same time; a vector kept from the start would undo the other tween's writes. With
            // (1, 2, 3), axis 1, v = 5.6 and snapping, the write is (1, 6, 3).
            Vector3 p = (t.*get)();
            (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = snapping ? std::round(v) : v;
            (t.*set)(p);
        },
        to, seconds);
}

}  // namespace

// Only the written value is rounded, so the tween itself still advances smoothly between whole
// units. An end value of 2.6 is written as 3.
Tween DoLocalMove(Transform& t, Vector3 to, float seconds, bool snapping) {
    return Tweens::To<Vector3>(
        t, [&t] { return t.LocalPosition(); },
        [&t, snapping](Vector3 v) { t.SetLocalPosition(snapping ? Snap(v) : v); }, to, seconds);
}
Tween DoLocalMoveX(Transform& t, float to, float seconds, bool snapping) {
    return Axis(t, 0, to, seconds, snapping, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
Tween DoLocalMoveY(Transform& t, float to, float seconds, bool snapping) {
    return Axis(t, 1, to, seconds, snapping, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
Tween DoLocalMoveZ(Transform& t, float to, float seconds, bool snapping) {
    return Axis(t, 2, to, seconds, snapping, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
// Writes all three components on every update, so it overrides a DoMoveX running on the same
// transform. Use the single-axis versions to combine separate moves.
Tween DoMove(Transform& t, Vector3 to, float seconds, bool snapping) {
    return Tweens::To<Vector3>(
        t, [&t] { return t.Position(); }, [&t, snapping](Vector3 v) { t.SetPosition(snapping ? Snap(v) : v); }, to,
        seconds);
}
Tween DoMoveX(Transform& t, float to, float seconds, bool snapping) {
    return Axis(t, 0, to, seconds, snapping, &Transform::Position, &Transform::SetPosition);
}
Tween DoMoveY(Transform& t, float to, float seconds, bool snapping) {
    return Axis(t, 1, to, seconds, snapping, &Transform::Position, &Transform::SetPosition);
}
Tween DoMoveZ(Transform& t, float to, float seconds, bool snapping) {
    return Axis(t, 2, to, seconds, snapping, &Transform::Position, &Transform::SetPosition);
}

// Each axis covers its own distance to the same end: from (1, 2, 1) with `to` 3, all three finish
// at 3.
Tween DoScale(Transform& t, float to, float seconds) { return DoScale(t, Vector3{to, to, to}, seconds); }
Tween DoScale(Transform& t, Vector3 to, float seconds) {
    return Tweens::To<Vector3>(
        t, [&t] { return t.LocalScale(); }, [&t](Vector3 v) { t.SetLocalScale(v); }, to, seconds);
}
Tween DoScaleX(Transform& t, float to, float seconds) {
    return Axis(t, 0, to, seconds, false, &Transform::LocalScale, &Transform::SetLocalScale);
}
Tween DoScaleY(Transform& t, float to, float seconds) {
    return Axis(t, 1, to, seconds, false, &Transform::LocalScale, &Transform::SetLocalScale);
}
Tween DoScaleZ(Transform& t, float to, float seconds) {
    return Axis(t, 2, to, seconds, false, &Transform::LocalScale, &Transform::SetLocalScale);
}

// The target stays in Euler angles while the transform is read and written as a quaternion; the
// angles and the mode go to RotationTweener unchanged.
Tween DoRotate(Transform& t, Vector3 euler, float seconds, RotateMode mode) {
    return Linked(t, Tweens::Register(std::make_shared<detail::RotationTweener>(
                         [&t] { return t.Rotation(); }, [&t](Quaternion q) { t.SetRotation(q); }, euler, seconds, mode)));
}
Tween DoLocalRotate(Transform& t, Vector3 euler, float seconds, RotateMode mode) {
    return Linked(t, Tweens::Register(std::make_shared<detail::RotationTweener>(
                         [&t] { return t.LocalRotation(); }, [&t](Quaternion q) { t.SetLocalRotation(q); }, euler,
                         seconds, mode)));
}
// Takes no RotateMode because a quaternion holds an orientation, not a number of turns: a target
// of 360° is the same as one of 0°.
Tween DoRotateQuaternion(Transform& t, Quaternion to, float seconds) {
    return Tweens::To<Quaternion>(
        t, [&t] { return t.Rotation(); }, [&t](Quaternion q) { t.SetRotation(q); }, to, seconds);
}
Tween DoLocalRotateQuaternion(Transform& t, Quaternion to, float seconds) {
    return Tweens::To<Quaternion>(
        t, [&t] { return t.LocalRotation(); }, [&t](Quaternion q) { t.SetLocalRotation(q); }, to, seconds);
}

// The points are computed from the arguments alone before the tween exists, so a later SetDelay
// does not change them. ShakePoints and the tween must get the same `seconds`, since the number of
// moves depends on the length.
Tween DoShakePosition(Transform& t, float seconds, Vector3 strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
    return LocalPosition(t, detail::ShakePoints(seconds, strength, vibrato, randomness, fadeOut), seconds, snapping);
}
Tween DoShakePosition(Transform& t, float seconds, float strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
    return DoShakePosition(t, seconds, Vector3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}
// Strength is in degrees here, as the points are applied to the local Euler angles.
Tween DoShakeRotation(Transform& t, float seconds, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return LocalEuler(t, detail::ShakePoints(seconds, strength, vibrato, randomness, fadeOut), seconds);
}
Tween DoShakeScale(Transform& t, float seconds, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return LocalScale(t, detail::ShakePoints(seconds, strength, vibrato, randomness, fadeOut), seconds);
}
// Note the order: PunchPoints takes the seconds before the punch vector, the reverse of this
// function.
Tween DoPunchPosition(Transform& t, Vector3 punch, float seconds, int vibrato, float elasticity, bool snapping) {
    return LocalPosition(t, detail::PunchPoints(seconds, punch, vibrato, elasticity), seconds, snapping);
}
Tween DoPunchRotation(Transform& t, Vector3 punch, float seconds, int vibrato, float elasticity) {
    return LocalEuler(t, detail::PunchPoints(seconds, punch, vibrato, elasticity), seconds);
}
Tween DoPunchScale(Transform& t, Vector3 punch, float seconds, int vibrato, float elasticity) {
    return LocalScale(t, detail::PunchPoints(seconds, punch, vibrato, elasticity), seconds);
}

}  // namespace engine
