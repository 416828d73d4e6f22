#pragma once
// The crossing test of two-dots lines: whether two segments meet, and where. Segments are taken
// in space, in single precision, with the two thresholds compared in double precision; the game
// always passes z = 0. Touching counts as crossing (an end point on the other segment, two
// segments sharing an end point); parallel segments never cross, collinear overlaps included.
// Free of the engine's scene: the game, tests and tools (the level generator) share it.

#include <span>

#include "engine/core/math.h"

namespace games::twodots {

// Whether segment p1-p2 meets segment p3-p4; `at` is where (the point on p1-p2), or (0, 0, 0)
// when they do not meet. With u = p2 - p1, v = p4 - p3, w = p1 - p3: no meeting when they are not
// coplanar (|u . (w x v)| > 1e-6), parallel or degenerate (|u x v|^2 <= 1e-6), their bounding
// boxes are apart, p3 and p4 lie strictly on one side of p1-p2, or p1 and p2 strictly on one side
// of p3-p4; else at = p1 + t u, t = ((w x v) . (v x u)) / |u x v|^2.
bool TryGetIntersectPoint(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, engine::Vector3 p4, engine::Vector3& at);

// The first meeting of a segment of `line1` with a segment of `line2`: segments of line1 in
// order, and for each the segments of line2 in order. A line of fewer than two points has no
// segment. `at` is (0, 0, 0) when there is none.
bool FindIntersection(std::span<const engine::Vector2> line1, std::span<const engine::Vector2> line2, engine::Vector3& at);

// The same for the closed outline `corners`: its edges (0, 1), (1, 2), ..., (last, 0), each
// against every segment of `line` in order, edges first.
bool FindOutlineIntersection(std::span<const engine::Vector2> line, std::span<const engine::Vector2> corners,
                             engine::Vector3& at);

}  // namespace games::twodots
