#pragma once
// The draw-in-one-line shape generator: line drawings grown on a lattice of squares (some cells
// crossed, some sides bowed), a lattice of triangles, a wheel of spokes and rings, or a flower of
// petals; mirrored about the upright axis where the draw allows, trimmed to 0 or 2 junctions of odd
// degree, fitted into the drawing box and written as a path string the way the table writes them
// (single edges and runs of several, ends at a junction written a hair apart). Every row it keeps
// passes the checker (shape_check.h). Deterministic for a seed: the same numbers on every
// platform.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tools {

class ShapeRandom {
public:
    explicit ShapeRandom(std::uint64_t seed) : m_State(seed) {}
    std::uint64_t Next();
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    double Uniform() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }  // [0, 1)
    bool Chance(double p) { return Uniform() < p; }

private:
    std::uint64_t m_State;
};

struct ShapePoint {
    double x = 0, y = 0;  // y downwards, as written
};

struct ShapeEdge {
    int a = 0, b = 0;
    bool curve = false;
    ShapePoint c1, c2;  // control points from a to b
};

struct ShapeDrawing {
    std::vector<ShapePoint> points;
    std::vector<ShapeEdge> edges;
};

enum class ShapeFamily { Squares, Triangles, Wheel, Flower };

// A drawing of about `edges` edges of the family, fitted into the box; none when this draw fails.
std::optional<ShapeDrawing> DrawShape(ShapeFamily family, int edges, ShapeRandom& random);

// The drawing's path string; `loops` closed runs (ending in Z) come first. Empty when the drawing
// has fewer loops to close.
std::string WriteShapePath(const ShapeDrawing& drawing, ShapeRandom& random, int loops = 0);

// The whole table, rows 0 to 261: the fixed rows as they stand and a drawing for every other id,
// about 9 edges at row 10 growing to 48 at row 261.
std::vector<std::pair<int, std::string>> GenerateShapeTable(std::uint64_t seed);

}  // namespace tools
