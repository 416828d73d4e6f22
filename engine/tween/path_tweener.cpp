/*
 * Builds the offset points of shakes and punches and plays them as a tween. The point functions
 * fill a list that ends in a zero offset, and PathTweener takes that list over. Startup must
 * record the start value before Render, which finds the segment for the current loop position and
 * sets start plus interpolated offset.
 */
#include "engine/tween/path_tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/platform_random.h"

namespace engine::detail {

namespace {
int PointCount(float duration, int vibrato) {
    // The product is truncated, so vibrato 10 over 0.55 seconds gives 5 points. The minimum of 2
    // leaves one real offset before the closing zero.
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}
}  // namespace

std::vector<Vector3> ShakePoints(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    const int n = PointCount(duration, vibrato);
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> points(static_cast<std::size_t>(n));
    float angle = random::Range(0.0f, 360.0f);
    // Stops one short so that the last point keeps its zero offset and the value returns to its
    // start.
    for (int i = 0; i < n - 1; ++i) {
        // With randomness 0 each point lies exactly opposite the last, so the shake stays on one
        // line.
        if (i > 0) angle = angle - 180 + random::Range(-randomness, randomness);
        const float decay = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
        const float rad = angle * kDeg2Rad;
        const float z = strength.z != 0 ? random::Range(-1.0f, 1.0f) * strength.z : 0.0f;
        points[static_cast<std::size_t>(i)] = Vector3{std::cos(rad) * strength.x, std::sin(rad) * strength.y, z} * decay;
    }
    return points;
}

std::vector<Vector3> PunchPoints(float duration, Vector3 punch, int vibrato, float elasticity) {
    const int n = PointCount(duration, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vector3> points(static_cast<std::size_t>(n));
    for (int i = 0; i < n - 1; ++i) {
        const float decay = static_cast<float>(n - i) / static_cast<float>(n);
        // With 5 points and elasticity 0.5 the factors are 1, -0.4, 0.6, -0.2 and the final 0.
        points[static_cast<std::size_t>(i)] = (i % 2 == 0) ? punch * decay : punch * (-elasticity * decay);
    }
    return points;
}

PathTweener::PathTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         std::vector<Vector3> points, float seconds, bool snapping)
    : m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_Points(std::move(points)), m_Snapping(snapping) {
    duration = seconds;
}

void PathTweener::Render(double, double to, Mode) {
    const LoopPoint p = Locate(to);
    const int n = static_cast<int>(m_Points.size());
    Vector3 offset;
    if (n > 0) {
        const float scaled = p.t * static_cast<float>(n);
        // With 5 points, p.t = 0.5 gives 2.5: segment 2, halfway between points 1 and 2. At p.t =
        // 1 the clamp keeps the last segment, with u at its end.
        const int segment = std::clamp(static_cast<int>(std::floor(scaled)), 0, n - 1);
        const float u = EaseAt(std::clamp(scaled - static_cast<float>(segment), 0.0f, 1.0f));
        const Vector3 a = segment == 0 ? Vector3{} : m_Points[static_cast<std::size_t>(segment - 1)];
        const Vector3 b = m_Points[static_cast<std::size_t>(segment)];
        offset = Vector3::Lerp(a, b, u);
    }
    Vector3 v = m_Start + offset;
    if (m_Snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    m_Setter(v);
}

void PathTweener::Dispose() {
    TweenCore::Dispose();
    // Releases whatever the functions captured. Render must not run afterwards, as calling an
    // empty std::function throws.
    m_Getter = nullptr;
    m_Setter = nullptr;
}

}  // namespace engine::detail
