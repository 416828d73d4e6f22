/*
 * Maps normalised time to an eased value with one formula per kind. EaseCurve::Evaluate prefers a
 * custom function and otherwise passes its kind and parameters to the free Evaluate, which picks
 * the formula in a switch. Bounce and elastic kinds share the helpers above it. Input is not
 * clamped here, so callers pass t from 0 to 1.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPiF = 3.14159265358979323846f;
constexpr float kTwoPi = 6.28318530717958647692f;

// Four parabolas of equal steepness, each shifted to its own centre and raised so that neighbours
// meet. At t = 0.5 the second applies: t becomes about -0.045 and the result is 0.765625.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Penner's elastic phase: amplitude below 1 is taken as 1 with s = p / 4.
void ElasticShape(float amplitudeArg, float period, float& a, float& s) {
    a = amplitudeArg;
    // asin needs 1 / a to be at most 1, so smaller amplitudes, including the default -1, are
    // raised to 1. Both branches agree at a = 1, where asin gives a quarter turn and s is period /
    // 4.
    if (a < 1) {
        a = 1;
        s = period / 4;
    } else {
        s = period / kTwoPi * std::asin(1 / a);
    }
}

}  // namespace

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // Used by the Back kinds alone. Zero is kept as a real value and removes the overshoot, which
    // turns InBack into t cubed.
    const float s = overshootOrAmplitude < 0 ? kBackOvershoot : overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPiF * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad:
            // The in-out polynomial kinds double t, use the "in" formula below 1 and a shifted
            // "out" formula above it, each at half height. Here 0.75 becomes 1.5, then 0.5, and
            // gives 0.875.
            t *= 2;
            if (t < 1) return 0.5f * t * t;
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: t -= 1; return t * t * t + 1;
        case Ease::InOutCubic:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: t -= 1; return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: t -= 1; return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);
        // The power at t = 0 is 2^-10, about 0.001, so the exact end value is returned separately
        // to avoid a small jump.
        case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0) return 0;
            if (t == 1) return 1;
            t *= 2;
            if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
        case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc: t -= 1; return std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            t *= 2;
            if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(1 - t * t) + 1);
        case Ease::InElastic: {
            if (t == 0) return 0;
            if (t == 1) return 1;
            const float p = period > 0 ? period : 0.3f;
            float a, phase;
            ElasticShape(overshootOrAmplitude, p, a, phase);
            // Moves t to -1..0, so the swing grows from about a thousandth of the amplitude to its
            // full size.
            t -= 1;
            return -(a * std::pow(2.0f, 10 * t) * std::sin((t - phase) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            if (t == 0) return 0;
            if (t == 1) return 1;
            const float p = period > 0 ? period : 0.3f;
            float a, phase;
            ElasticShape(overshootOrAmplitude, p, a, phase);
            return a * std::pow(2.0f, -10 * t) * std::sin((t - phase) * kTwoPi / p) + 1;
        }
        case Ease::InOutElastic: {
            if (t == 0) return 0;
            t *= 2;
            // t is already doubled, so 2 marks the end.
            if (t == 2) return 1;
            const float p = period > 0 ? period : 0.3f * 1.5f;
            float a, phase;
            ElasticShape(overshootOrAmplitude, p, a, phase);
            t -= 1;
            if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - phase) * kTwoPi / p));
            return a * std::pow(2.0f, -10 * t) * std::sin((t - phase) * kTwoPi / p) * 0.5f + 1;
        }
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: t -= 1; return t * t * ((s + 1) * t + s) + 1;
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot is enlarged to compensate:
            // 1.70158 becomes about 2.595, and the dip stays near 0.1, as in InBack.
            const float s2 = s * 1.525f;
            t *= 2;
            if (t < 1) return 0.5f * (t * t * ((s2 + 1) * t - s2));
            t -= 2;
            return 0.5f * (t * t * ((s2 + 1) * t + s2) + 2);
        }
        // The "in" bounce is the "out" bounce mirrored in both time and value.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half squeezes a whole bounce into half the time and height: t = 0.25 gives (1 -
            // 0.765625) / 2, about 0.117.
            if (t < 0.5f) return (1 - OutBounce(1 - t * 2)) * 0.5f;
            return OutBounce(t * 2 - 1) * 0.5f + 0.5f;
    }
    // Reached for a value outside the enumerators, which then behaves as Linear.
    return t;
}

float EaseCurve::Evaluate(float t) const {
    if (custom) return custom(t);
    return engine::Evaluate(kind, t, overshootOrAmplitude, period);
}

}  // namespace engine
