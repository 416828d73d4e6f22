/*
 * Finds where two polylines first meet by trying segment pairs until one answers. The outline
 * search hands each edge to the line search as a two-point line, and the line search rests on the
 * flat test of 2D points; the test in space is a separate entry that neither search calls. No
 * state outlives a call: the answer travels in `at`, zeroed on a miss.
 */
#include "games/levels/twodots/twodots_crossing.h"

#include <algorithm>
#include <cmath>

namespace games::twodots {
namespace {

using engine::Vector2;
using engine::Vector3;

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The comparisons are strict, so ranges that share just one value are not apart: 0 to 2 and 2 to 5
// go on to the later tests, as a touch must.
bool Apart(float a1, float a2, float b1, float b2) {
    return std::min(a1, a2) > std::max(b1, b2) || std::max(a1, a2) < std::min(b1, b2);
}

// TryGetIntersectPoint with z = 0, as the lines always are: every product with a zero z drops
// out exactly, so the answer and the point are the same bit for bit. The bounding boxes come
// first, as they turn most pairs away; the order of the tests does not change the answer.
bool PlaneIntersectPoint(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, Vector3& at) {
    at = {0, 0, 0};
    if (Apart(p1.x, p2.x, p3.x, p4.x) || Apart(p1.y, p2.y, p3.y, p4.y)) return false;
    auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
    const Vector2 u = p2 - p1, v = p4 - p3, w = p1 - p3;
    const float uv = cross(u, v);
    const float uv2 = uv * uv;
    if (static_cast<double>(uv2) <= 1e-6) return false;
    // w runs from p3 to p1, against the sense of p4 - p1, so a negative product means p3 and p4
    // are on the same side; zero, an end point on the line, passes.
    if (cross(u, w) * cross(u, p4 - p1) < 0) return false;
    const float wv = cross(w, v);
    if (wv * cross(v, p2 - p3) < 0) return false;
    // For (0, 0)-(10, 0) against (4, -5)-(4, 5), wv is -40, cross(v, u) is -100 and uv2 is 10000,
    // so t is 0.4 and the point is (4, 0).
    const float t = wv * cross(v, u) / uv2;
    at = {p1.x + u.x * t, p1.y + u.y * t, 0};
    return true;
}

}  // namespace

bool TryGetIntersectPoint(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, Vector3& at) {
    at = {0, 0, 0};
    const Vector3 u = p2 - p1, v = p4 - p3, w = p1 - p3;
    const Vector3 wv = Cross(w, v);
    if (std::fabs(static_cast<double>(Dot(u, wv))) > 1e-6) return false;
    const Vector3 uv = Cross(u, v);
    const float uv2 = Dot(uv, uv);
    if (static_cast<double>(uv2) <= 1e-6) return false;
    if (Apart(p1.x, p2.x, p3.x, p4.x) || Apart(p1.y, p2.y, p3.y, p4.y) || Apart(p1.z, p2.z, p3.z, p4.z)) return false;
    if (Dot(Cross(u, w), Cross(u, p4 - p1)) < 0) return false;
    if (Dot(wv, Cross(v, p2 - p3)) < 0) return false;
    const float t = Dot(wv, Cross(v, u)) / uv2;
    at = p1 + u * t;
    return true;
}

bool FindIntersection(std::span<const Vector2> line1, std::span<const Vector2> line2, Vector3& at) {
    for (std::size_t i = 0; i + 1 < line1.size(); ++i) {
        for (std::size_t j = 0; j + 1 < line2.size(); ++j) {
            if (PlaneIntersectPoint(line1[i], line1[i + 1], line2[j], line2[j + 1], at)) return true;
        }
    }
    at = {0, 0, 0};
    return false;
}

bool FindOutlineIntersection(std::span<const Vector2> line, std::span<const Vector2> corners, Vector3& at) {
    const std::size_t n = corners.size();
    for (std::size_t k = 0; k < n; ++k) {
        // The remainder closes the outline: with 4 corners, k = 3 joins corner 3 to corner 0.
        const Vector2 edge[2] = {corners[k], corners[(k + 1) % n]};
        if (FindIntersection(line, edge, at)) return true;
    }
    at = {0, 0, 0};
    return false;
}

}  // namespace games::twodots
