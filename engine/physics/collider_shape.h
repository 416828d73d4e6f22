#pragma once
// Internal: a collider's geometry in its body's frame, as convex pieces Box2D can take (circles and
// polygons of 3 to 8 vertices), and the helpers that make polygon pieces.

#include <vector>

#include "engine/core/math.h"

namespace engine {

struct ShapePiece {
    bool circle = false;
    Vector2 center;               // circle
    float radius = 0;             // circle
    std::vector<Vector2> points;  // polygon, counter-clockwise convex hull
    bool operator==(const ShapePiece&) const = default;
};

// Maps a collider's local 2D point into its body's frame (world units).
struct ShapeFrame {
    Matrix4x4 colliderToWorld;
    Vector2 bodyPosition;
    float bodyAngleRadians = 0;
    Vector2 lossyScale{1, 1};
    Vector2 ToBody(Vector2 local) const;
};

// The convex hull of `points` (counter-clockwise, near-duplicates welded), or fewer than 3 points
// when they span no area.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points);
// Convex pieces of a simple polygon (either winding): the polygon itself when it is convex with at
// most 8 vertices, else triangles by ear clipping. Degenerate input gives no pieces.
std::vector<ShapePiece> PolygonPieces(const std::vector<Vector2>& polygon);

}  // namespace engine
