#pragma once
// Scale animations of an object: a pop, a fading squash-and-stretch wobble, an elastic bubble and
// a breath, plus a table that keeps the last tween per object and name. Scales are relative to
// the object's local scale when the animation is built. Main thread only.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace fw {

class BubbleAnim {
public:
    BubbleAnim() = delete;

    // To 1.2 times the scale over 0.6 duration, back over 0.4 duration.
    static engine::Sequence PlayPopAction(engine::Transform& transform, float duration);
    // Over `duration`, the scale becomes (x + a, y - a, z) with a = sin(T) * (1 - s) * 0.1 while
    // the phase T goes from 0 to circle * pi and the schedule s from 0 to 1; `loop` loops.
    static engine::Sequence PlayBubbleAction(engine::Transform& transform, float duration, float circle, int loop);
    // After `delay` (when > 0): to 1.1 times the scale over `duration` and back, OutElastic with
    // amplitude 0.1 and period 0.3; `loop` loops, Linear on the sequence.
    static engine::Sequence PlayBubbleAction2(engine::Transform& transform, float duration, float delay, int loop);
    // The scale set to 0.9 s at once; to 1.1 s over `duration` (InOutSine), a pause of 0.2
    // duration, back to 0.9 s (InOutSine); `loop` loops, Linear on the sequence.
    static engine::Sequence PlayBreathEffect(engine::Transform& transform, float duration, int loop);
    // Keeps `tween` under "<instance id>-<name>"; the one kept before, still running, is completed
    // (with `complate`) or killed.
    static void playTweenToTarget(const engine::Object& obj, const engine::Tween& tween, std::string_view name,
                                  bool complate);

private:
    static std::unordered_map<std::string, engine::Tween>& Map();
};

}  // namespace fw
