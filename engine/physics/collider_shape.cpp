/*
 * Turns collider outlines into convex, counter-clockwise pieces that Box2D accepts as polygons,
 * and maps local points into a body's frame. An outline is cleaned of non-finite and near-equal
 * points and turned counter-clockwise; a convex one then becomes one hull or a fan of hulls, and
 * any other is cut into triangles. Each piece goes through ConvexHull before it is stored, so the
 * order and minimum-area rules are enforced there. No state is kept between calls.
 */
#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_common.h>

namespace engine {
namespace {

// Points closer than this are one (Box2D welds at half of it, so it keeps every hull point).
constexpr float kWeldDistance = b2_linearSlop;
// Pieces with less area than this (world units squared) are dropped: Box2D cannot take them.
constexpr float kMinArea = 1e-6f;
constexpr std::size_t kMaxVertices = b2_maxPolygonVertices;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// For (0,0), (1,0), (0,1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Compares each point with the last kept one only, so the outline keeps its order and may still
// visit the same place twice.
std::vector<Vector2> Weld(const std::vector<Vector2>& in) {
    std::vector<Vector2> out;
    for (Vector2 p : in) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (!out.empty() && Vector2::Distance(out.back(), p) < kWeldDistance) continue;
        out.push_back(p);
    }
    while (out.size() > 1 && Vector2::Distance(out.front(), out.back()) < kWeldDistance) out.pop_back();
    return out;
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a vertex that only
// touches an ear still blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

void AddPolygon(std::vector<Vector2> points, std::vector<ShapePiece>& out) {
    ShapePiece piece;
    piece.points = ConvexHull(std::move(points));
    if (piece.points.size() >= 3) out.push_back(std::move(piece));
}

}  // namespace

Vector2 ShapeFrame::ToBody(Vector2 local) const {
    const Vector3 w = colliderToWorld.MultiplyPoint(Vector3(local.x, local.y, 0));
    const float dx = w.x - bodyPosition.x, dy = w.y - bodyPosition.y;
    const float c = std::cos(bodyAngleRadians), s = std::sin(bodyAngleRadians);
    // Rotates the offset by minus the body's angle. With the body at 90 degrees, a world offset of
    // (0,1) becomes (1,0).
    return {c * dx + s * dy, -s * dx + c * dy};
}

std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
    std::erase_if(points, [](Vector2 p) { return !std::isfinite(p.x) || !std::isfinite(p.y); });
    // The chain below needs the points ordered by x, then y.
    std::sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vector2> unique;
    for (Vector2 p : points) {
        bool near = false;
        for (Vector2 q : unique) near = near || Vector2::Distance(p, q) < kWeldDistance;
        if (!near) unique.push_back(p);
    }
    if (unique.size() < 3) return unique;
    // Andrew's monotone chain; collinear points dropped.
    std::vector<Vector2> hull(2 * unique.size());
    std::size_t k = 0;
    for (Vector2 p : unique) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The way back builds the upper side; `lower` stops it from popping points of the finished
    // lower side.
    for (std::size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        const Vector2 p = unique[i];
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The way back ends on the starting point, so the last entry repeats the first.
    hull.resize(k - 1);
    if (hull.size() < 3 || SignedArea(hull) < kMinArea) return {};
    return hull;
}

std::vector<ShapePiece> PolygonPieces(const std::vector<Vector2>& polygon) {
    std::vector<Vector2> poly = Weld(polygon);
    std::vector<ShapePiece> out;
    if (poly.size() < 3) return out;
    if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());

    bool convex = true;
    for (std::size_t i = 0; i < poly.size() && convex; ++i) {
        convex = Cross(poly[i], poly[(i + 1) % poly.size()], poly[(i + 2) % poly.size()]) >= 0;
    }
    if (convex) {
        std::vector<Vector2> hull = ConvexHull(poly);
        if (hull.size() <= kMaxVertices) {
            AddPolygon(std::move(hull), out);
            return out;
        }
        // A fan of pieces sharing the first vertex, each within Box2D's vertex limit.
        for (std::size_t first = 1; first + 1 < hull.size(); first += kMaxVertices - 2) {
            // With 10 hull points the pieces are 0 to 7, then 0, 7, 8, 9: neighbours share an
            // edge, so no gap is left.
            std::vector<Vector2> piece{hull[0]};
            for (std::size_t i = first; i < hull.size() && piece.size() < kMaxVertices; ++i) piece.push_back(hull[i]);
            AddPolygon(std::move(piece), out);
        }
        return out;
    }

    // Ear clipping; a self-intersecting outline ends when no ear is left.
    std::vector<Vector2> rest = poly;
    while (rest.size() > 3) {
        bool clipped = false;
        const std::size_t n = rest.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
            // A reflex or straight corner cannot be an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                empty = !InTriangle(rest[j], a, b, c);
            }
            if (!empty) continue;
            AddPolygon({a, b, c}, out);
            // Dropping b makes a to c an edge of the remaining outline.
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // The triangles clipped so far are still returned.
        if (!clipped) return out;
    }
    AddPolygon(rest, out);
    return out;
}

}  // namespace engine
