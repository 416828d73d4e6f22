#pragma once
// Tweens of a Transform, linked to it (they die with it) and targeting it (KillTweensOf(&t)).
// Positions in the transform's units; angles in degrees; durations in seconds.

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/rotate_mode.h"
#include "engine/tween/tween.h"

namespace engine {

// Local position (and one axis of it). With `snapping` values are rounded to whole units.
Tween DoLocalMove(Transform& t, Vector3 to, float seconds, bool snapping = false);
Tween DoLocalMoveX(Transform& t, float to, float seconds, bool snapping = false);
Tween DoLocalMoveY(Transform& t, float to, float seconds, bool snapping = false);
Tween DoLocalMoveZ(Transform& t, float to, float seconds, bool snapping = false);
// World position (and one axis of it).
Tween DoMove(Transform& t, Vector3 to, float seconds, bool snapping = false);
Tween DoMoveX(Transform& t, float to, float seconds, bool snapping = false);
Tween DoMoveY(Transform& t, float to, float seconds, bool snapping = false);
Tween DoMoveZ(Transform& t, float to, float seconds, bool snapping = false);

// Local scale: uniform, per axis, or one axis.
Tween DoScale(Transform& t, float to, float seconds);
Tween DoScale(Transform& t, Vector3 to, float seconds);
Tween DoScaleX(Transform& t, float to, float seconds);
Tween DoScaleY(Transform& t, float to, float seconds);
Tween DoScaleZ(Transform& t, float to, float seconds);

// Rotation to Euler angles (world or local); Fast takes the shortest way on each axis.
Tween DoRotate(Transform& t, Vector3 euler, float seconds, RotateMode mode = RotateMode::Fast);
Tween DoLocalRotate(Transform& t, Vector3 euler, float seconds, RotateMode mode = RotateMode::Fast);
// Rotation to a quaternion, the shortest way.
Tween DoRotateQuaternion(Transform& t, Quaternion to, float seconds);
Tween DoLocalRotateQuaternion(Transform& t, Quaternion to, float seconds);

// Shakes of the local position, Euler angles or scale around their start values, back to them at
// the end: `vibrato` moves a second, each turned about 180° ± `randomness` degrees from the last,
// `strength` per axis, fading to nothing over the shake when `fadeOut`. The path is drawn from the
// tween random source when the shake is made (SeedTweenRandom fixes it).
Tween DoShakePosition(Transform& t, float seconds, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true);
Tween DoShakePosition(Transform& t, float seconds, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true);
Tween DoShakeRotation(Transform& t, float seconds, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween DoShakeScale(Transform& t, float seconds, Vector3 strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);
// Punches: out along `punch`, back past the start by `elasticity` (0..1), `vibrato` times a second,
// shrinking to the start value.
Tween DoPunchPosition(Transform& t, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1,
                      bool snapping = false);
Tween DoPunchRotation(Transform& t, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween DoPunchScale(Transform& t, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1);

}  // namespace engine
