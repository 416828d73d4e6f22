#pragma once
// Internal: shakes and punches. The value moves from its start through offset points and back to
// the start, one equal segment per point, with the tween's ease inside each segment.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_core.h"

namespace engine::detail {

// Offsets of a shake, drawn from the engine's random source (random::Seed fixes them): `vibrato` points a second (at least 2 in all), each in a random direction
// turned about 180° ± randomness (degrees) from the previous one, in the x/y plane (z gets a random
// share of strength.z), shrinking to nothing over the shake when `fadeOut`; the last is zero.
std::vector<Vector3> ShakePoints(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut);
// Offsets of a punch: `vibrato` points a second (at least 2), alternating between +punch and
// -punch * elasticity (0..1), shrinking over the punch; the last is zero.
std::vector<Vector3> PunchPoints(float duration, Vector3 punch, int vibrato, float elasticity);

class PathTweener final : public TweenCore {
public:
    PathTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> points,
                float seconds, bool snapping);

    void Startup() override { m_Start = m_Getter(); }
    void Render(double from, double to, Mode mode) override;
    void Dispose() override;

private:
    std::function<Vector3()> m_Getter;
    std::function<void(Vector3)> m_Setter;
    std::vector<Vector3> m_Points;  // offsets after the start point (offset zero)
    Vector3 m_Start;
    bool m_Snapping;
};

}  // namespace engine::detail
