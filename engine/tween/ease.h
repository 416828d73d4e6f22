#pragma once
// Easing curves: the standard Penner equations over normalised time (t and the result in 0..1 at
// the ends; Back and Elastic overshoot). OutQuad is the default wherever a tween names none.

#include <functional>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;
constexpr float kBackOvershoot = 1.70158f;

// The curve of one tween: a kind with its parameters, or a custom function of t.
//  - Back: `overshootOrAmplitude` is the overshoot (default 1.70158).
//  - Elastic: `overshootOrAmplitude` is the amplitude (below 1 it is taken as 1, as Penner's
//    equations do) and `period` the period in normalised time (0: 0.3, and 0.45 for InOutElastic).
struct EaseCurve {
    Ease kind = kDefaultEase;
    float overshootOrAmplitude = -1;  // < 0: the kind's default
    float period = 0;
    std::function<float(float)> custom;

    float Evaluate(float t) const;
};

// The value of `ease` at normalised time t.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = -1, float period = 0);

}  // namespace engine
