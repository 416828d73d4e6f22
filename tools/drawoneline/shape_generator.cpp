/*
 * Generates the shape table row by row from one seeded random stream. DrawShape lays out a
 * candidate pattern on unit spacing, Grow picks a subset of its edges that one stroke can cover,
 * BowSome may curve the outline, and Fit scales the result into the drawing box. WriteShapePath
 * then turns the drawing into path text, and the row is kept only if CheckShapeRow finds no fault.
 * A failed step just leads to another attempt, and the random draws already made stay spent. Any
 * change to the number or order of draws therefore changes the rows that follow.
 */
#include "tools/drawoneline/shape_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <iostream>
#include <map>
#include <set>

#include "tools/drawoneline/shape_check.h"

namespace tools {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The drawing box, a margin inside the outline's bounds.
constexpr double kLeft = 12, kTop = 12, kWidth = 286, kHeight = 386;
// Wider than the 26 the checker demands, so small shifts of rewritten points cannot bring two
// junctions too close.
constexpr double kMinJunctionGap = 38;
// Measured straight between an edge's ends, not along a curve.
constexpr double kMinEdgeLength = 42;
constexpr double kMaxStretch = 1.5;

// The starter shapes and the fixed rows of the table, as they stand: a house of a square with its
// diagonals (row 0, the first level), boxes, a wheel, a tower closing with Z (row 3), ladders, a
// bow-tie, a framed diamond, a zig-zag written with spaces only (row 7), a fan (row 8), a tent
// with a flag; row 164, of squares with its tiny step.
const std::map<int, std::string_view> kFixedRows{
    {0, "M60,380L250,380L250,190L60,190L60,380M60,380L155,285L250,190M250,380L155,285L60,190M60,190L155,60L250,190"},
    {1, "M40,100H160H280V300H160H40V100M160,100V300M40,100L160,300"},
    {2, "M155,85C198.64,89.41 233.28,109.41 258.92,145C276.92,185 276.92,225 258.92,265C233.28,300.59 198.64,320.59 155,325C111.36,"
        "320.59 76.72,300.59 51.08,265C33.08,225 33.08,185 51.08,145C76.72,109.41 111.36,89.41 155,85M155,85L258.92,265L51.08,265"},
    {3, "M155,30L270,160L200,160L200,390L110,390L110,160L40,160L155,30ZM155,30L110,160M155,30L200,160"},
    {4, "M70,40L240,40M70,40L70,200M240,40L240,200M70,200L240,200M70,200L70,360M240,200L240,360M70,360L240,360M70,200L240,360"},
    {5, "M30,80L155,205L30,330M280,80L155,205L280,330M30,80C70,50 120,45 155,60C190,45 240,50 280,80M30,330L155,350L280,330"},
    {6, "M40,90H155H270V205V320H155H40V205V90M155,90L270,205L155,320L40,205L155,90"},
    {7, "M30 120L100 300L170 120C190 170 220 250 240 300L300 120M30 300L100 300L240 300L300 300M30 120L30 300M300 120L300 300"},
    {8, kShapeRow8},
    {9, "M20,390H155H290L220,260L155,130L90,260L20,390M90,260L155,390L220,260M155,130C170,100 140,70 155,40L230,85L155,130"},
    {164, kShapeRow164},
};

ShapePoint operator+(ShapePoint a, ShapePoint b) { return {a.x + b.x, a.y + b.y}; }
ShapePoint operator-(ShapePoint a, ShapePoint b) { return {a.x - b.x, a.y - b.y}; }
ShapePoint operator*(ShapePoint a, double k) { return {a.x * k, a.y * k}; }
double Length(ShapePoint a) { return std::hypot(a.x, a.y); }
// Written y runs downwards, so an angle of -kPi / 2 points to the top of the drawing.
ShapePoint Polar(double radius, double angle) { return {radius * std::cos(angle), radius * std::sin(angle)}; }

// The cubic in its Bernstein form: t = 0 gives p0 and t = 1 gives p3, while p1 and p2 only pull
// the curve towards themselves.
ShapePoint Bezier(ShapePoint p0, ShapePoint p1, ShapePoint p2, ShapePoint p3, double t) {
    const double u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// A drawing before it is fitted: candidate edges on unit spacing, and the mirror image of every
// point and edge about the upright axis (-1 where there is none).
struct Candidate {
    ShapeDrawing drawing;
    double axis = 0;
    // Indexed like drawing.points and drawing.edges, so FindMirrors has to run after the last
    // point and edge have been added.
    std::vector<int> mirrorPoint, mirrorEdge;
};

// The midpoint tells apart edges with the same two ends, such as the two sides of a petal.
ShapePoint MidOf(const ShapeDrawing& d, const ShapeEdge& e) {
    const ShapePoint a = d.points[static_cast<std::size_t>(e.a)], b = d.points[static_cast<std::size_t>(e.b)];
    return e.curve ? Bezier(a, e.c1, e.c2, b, 0.5) : (a + b) * 0.5;
}

// Mirrored and trigonometric coordinates carry rounding errors, so an exact comparison would miss
// true images.
bool Same(ShapePoint a, ShapePoint b) { return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6; }

// Reflects points by x -> 2 * axis - x; with the axis at 1.5, a point at 0 maps to 3. A point on
// the axis is its own image. An edge needs images of both ends and an edge between them whose
// midpoint is the reflected one.
void FindMirrors(Candidate& c) {
    const auto& pts = c.drawing.points;
    const auto flip = [&](ShapePoint p) { return ShapePoint{2 * c.axis - p.x, p.y}; };
    c.mirrorPoint.assign(pts.size(), -1);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        for (std::size_t j = 0; j < pts.size(); ++j) {
            if (Same(flip(pts[i]), pts[j])) c.mirrorPoint[i] = static_cast<int>(j);
        }
    }
    const auto& edges = c.drawing.edges;
    c.mirrorEdge.assign(edges.size(), -1);
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const int ma = c.mirrorPoint[static_cast<std::size_t>(edges[i].a)], mb = c.mirrorPoint[static_cast<std::size_t>(edges[i].b)];
        if (ma < 0 || mb < 0) continue;
        const ShapePoint mid = flip(MidOf(c.drawing, edges[i]));
        for (std::size_t j = 0; j < edges.size(); ++j) {
            // Edges have no fixed direction, so the image may run either way.
            const bool ends = (edges[j].a == ma && edges[j].b == mb) || (edges[j].a == mb && edges[j].b == ma);
            if (ends && Same(MidOf(c.drawing, edges[j]), mid)) c.mirrorEdge[i] = static_cast<int>(j);
        }
    }
}

// A bow of an edge: control points a third and two thirds along it, pushed `bulge` of its length
// to its left.
void Bow(const ShapeDrawing& d, ShapeEdge& e, double bulge) {
    const ShapePoint a = d.points[static_cast<std::size_t>(e.a)], b = d.points[static_cast<std::size_t>(e.b)];
    const ShapePoint along = b - a;
    // For an edge from (0, 0) to (1, 0) and a bulge of 0.15 this is (0, -0.15), which is upwards
    // on the page. The control points become (0.33, -0.15) and (0.67, -0.15), and the curve itself
    // rises by three quarters of that, about 0.11.
    const ShapePoint left{along.y * bulge, -along.x * bulge};
    e.curve = true;
    e.c1 = a + along * (1.0 / 3) + left;
    e.c2 = a + along * (2.0 / 3) + left;
}

int AddPoint(ShapeDrawing& d, ShapePoint p) {
    d.points.push_back(p);
    return static_cast<int>(d.points.size() - 1);
}

void AddEdge(ShapeDrawing& d, int a, int b) { d.edges.push_back({a, b, false, {}, {}}); }

// Whether nothing of the chosen edges lies just outside edge `e` (away from `centre`): a side of
// the drawing's outline.
bool OnOutline(const Candidate& c, const std::vector<bool>& in, std::size_t e, ShapePoint centre) {
    const auto& edges = c.drawing.edges;
    const ShapePoint a = c.drawing.points[static_cast<std::size_t>(edges[e].a)], b = c.drawing.points[static_cast<std::size_t>(edges[e].b)];
    const ShapePoint mid = (a + b) * 0.5;
    // A perpendicular of the edge, turned round if it points towards the centre.
    ShapePoint out{b.y - a.y, a.x - b.x};
    if ((mid.x - centre.x) * out.x + (mid.y - centre.y) * out.y < 0) out = out * -1.0;
    // Just outside, and a whole step out (a side facing this one across a gap).
    const ShapePoint unit = out * (1 / std::max(Length(out), 1e-9));
    const ShapePoint near = mid + unit * 0.3, far = mid + unit;
    for (std::size_t f = 0; f < edges.size(); ++f) {
        if (!in[f] || f == e) continue;
        const ShapePoint m = MidOf(c.drawing, edges[f]);
        // On the unit grid, the diagonal of a square outside the edge has its midpoint 0.5 out,
        // only 0.2 from `near`, and the opposite side of that square has it right at `far`. Either
        // one makes the edge an inner one.
        if (Length(m - near) < 0.45 || Length(m - far) < 0.3) return false;
    }
    return true;
}

// Bows some sides of the drawing's outline outwards, the same way on both sides of the axis.
void BowSome(Candidate& c, const std::vector<bool>& in, ShapeRandom& random, double share) {
    auto& edges = c.drawing.edges;
    // The mirrored edge is built from this copy, so its ends and direction are those from before
    // any bowing.
    const std::vector<ShapeEdge> straight = edges;
    ShapePoint centre;
    for (const ShapePoint& p : c.drawing.points) centre = centre + p * (1.0 / static_cast<double>(c.drawing.points.size()));
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const int m = c.mirrorEdge[i];
        // A mirrored pair is settled at its lower index; a second visit would bow it again.
        if (m >= 0 && static_cast<std::size_t>(m) < i) continue;
        // The random draw comes last, so only edges that could be bowed use up a number.
        if (!in[i] || edges[i].curve || !OnOutline(c, in, i, centre) || !random.Chance(share)) continue;
        // Outwards, away from the middle of the drawing, so that bowed sides round its outline.
        ShapeEdge bowed = straight[i];
        const ShapePoint a = c.drawing.points[static_cast<std::size_t>(bowed.a)], b = c.drawing.points[static_cast<std::size_t>(bowed.b)];
        const ShapePoint mid = (a + b) * 0.5 - centre, left{b.y - a.y, a.x - b.x};
        // The sign pushes the bow away from the centre, whichever way the edge happens to run. The
        // size lies between 0.12 and 0.20 of the edge's length.
        const double bulge = (mid.x * left.x + mid.y * left.y >= 0 ? 1 : -1) * (0.12 + 0.08 * random.Uniform());
        Bow(c.drawing, bowed, bulge);
        if (m < 0) {
            edges[i] = bowed;
            continue;
        }
        const auto flip = [&](ShapePoint p) { return ShapePoint{2 * c.axis - p.x, p.y}; };
        ShapeEdge mirrored = straight[static_cast<std::size_t>(m)];
        // If the mirrored edge runs the other way, its first control point is the image of the
        // second one, so the two are swapped.
        const bool sameWay = mirrored.a == c.mirrorPoint[static_cast<std::size_t>(bowed.a)];
        mirrored.curve = true;
        mirrored.c1 = flip(sameWay ? bowed.c1 : bowed.c2);
        mirrored.c2 = flip(sameWay ? bowed.c2 : bowed.c1);
        if (static_cast<std::size_t>(m) == i) {
            // An edge across the axis bows symmetrically only across it.
            if (!Same(mirrored.c1, bowed.c1) || !Same(mirrored.c2, bowed.c2)) continue;
        }
        edges[i] = bowed;
        edges[static_cast<std::size_t>(m)] = mirrored;
    }
}

// Builds a grid of unit squares, some with diagonals placed symmetrically about the upright middle
// line. Grow then picks from it, so the grid should hold more edges than the target.
Candidate Squares(ShapeRandom& random, int target) {
    Candidate c;
    int nx = 0, ny = 0;
    for (int tries = 0; tries < 50; ++tries) {
        nx = 2 + random.Below(4);
        ny = 2 + random.Below(5);
        const int edges = nx * (ny + 1) + ny * (nx + 1);
        // At least a fifth more edges than wanted leaves Grow a choice, and the upper limit keeps
        // the pick from being a small corner of a large grid. For a target of 20, a 3 by 4 grid
        // has 3 * 5 + 4 * 4 = 31 edges and lies within 24 to 72. If 50 tries fail, the last size
        // is used.
        if (edges >= target + target / 5 && edges <= 3 * target + 12) break;
    }
    ShapeDrawing& d = c.drawing;
    // Matches the order in which the points are added below, column by column, so the two have to
    // change together.
    const auto at = [&](int i, int j) { return i * (ny + 1) + j; };
    for (int i = 0; i <= nx; ++i) {
        for (int j = 0; j <= ny; ++j) AddPoint(d, {static_cast<double>(i), static_cast<double>(j)});
    }
    for (int i = 0; i <= nx; ++i) {
        for (int j = 0; j <= ny; ++j) {
            // Adding only the edges to the right and downwards enters each grid edge once.
            if (i < nx) AddEdge(d, at(i, j), at(i + 1, j));
            if (j < ny) AddEdge(d, at(i, j), at(i, j + 1));
        }
    }
    const double crossed = 0.15 + 0.35 * random.Uniform();
    // Runs over the left half and the middle column if there is one; m is the mirrored column.
    // With nx = 5 the pairs are 0-4 and 1-3, and column 2 stands alone.
    for (int i = 0; 2 * i + 1 <= nx; ++i) {
        const int m = nx - 1 - i;
        for (int j = 0; j < ny; ++j) {
            if (!random.Chance(crossed)) continue;
            // A single diagonal in the middle column would break the symmetry, so both are drawn.
            // They meet in a new point, because edges may not cross without a junction.
            if (i == m) {
                const int centre = AddPoint(d, {i + 0.5, j + 0.5});
                for (const int corner : {at(i, j), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)}) AddEdge(d, corner, centre);
            } else if (random.Chance(0.5)) {
                AddEdge(d, at(i, j), at(i + 1, j + 1));
                AddEdge(d, at(m + 1, j), at(m, j + 1));
            } else {
                AddEdge(d, at(i, j + 1), at(i + 1, j));
                AddEdge(d, at(m, j), at(m + 1, j + 1));
            }
        }
    }
    c.axis = nx / 2.0;
    FindMirrors(c);
    return c;
}

// Builds rows of points half a step apart in turn, which form equilateral triangles. As with
// Squares, the pattern is made larger than the target so that Grow has a choice.
Candidate Triangles(ShapeRandom& random, int target) {
    Candidate c;
    int nx = 0, ny = 0;
    for (int tries = 0; tries < 50; ++tries) {
        nx = 2 + random.Below(4);
        ny = 2 + random.Below(6);
        const int edges = 3 * nx * ny;  // about
        if (edges >= target + target / 5 && edges <= 3 * target + 12) break;
    }
    ShapeDrawing& d = c.drawing;
    const double h = std::sqrt(3.0) / 2;
    for (int j = 0; j <= ny; ++j) {
        const bool odd = j % 2 == 1;
        // Odd rows are shifted by half a step and hold one point fewer, which keeps the pattern
        // symmetric about nx / 2.
        for (int i = 0; i <= nx - (odd ? 1 : 0); ++i) AddPoint(d, {i + (odd ? 0.5 : 0.0), j * h});
    }
    for (std::size_t a = 0; a < d.points.size(); ++a) {
        for (std::size_t b = a + 1; b < d.points.size(); ++b) {
            // Neighbours along a row are 1 apart, and so are those in adjacent rows, since
            // sqrt(0.25 + 0.75) = 1. The other pairs lie further apart, so distance alone finds
            // the edges.
            if (std::fabs(Length(d.points[a] - d.points[b]) - 1) < 1e-6) AddEdge(d, static_cast<int>(a), static_cast<int>(b));
        }
    }
    c.axis = nx / 2.0;
    FindMirrors(c);
    return c;
}

// An arc of the circle of `radius` about the origin between two of its points, as a cubic.
void Arc(ShapeDrawing& d, int a, int b, double radius, double from, double to) {
    // The usual handle length for a circular arc: a quarter circle of radius 1 gives 4/3 *
    // tan(22.5 degrees), about 0.552. Points a and b must already lie at the angles `from` and
    // `to`, or the handles will not be tangent to the circle.
    const double k = 4.0 / 3.0 * std::tan((to - from) / 4) * radius;
    ShapeEdge e{a, b, true, {}, {}};
    e.c1 = d.points[static_cast<std::size_t>(a)] + ShapePoint{-std::sin(from), std::cos(from)} * k;
    e.c2 = d.points[static_cast<std::size_t>(b)] - ShapePoint{-std::sin(to), std::cos(to)} * k;
    d.edges.push_back(e);
}

// Builds a hub with spokes to a ring and, for larger targets, a second ring outside it, each ring
// drawn as arcs or as straight sides.
Candidate Wheel(ShapeRandom& random, int target) {
    Candidate c;
    ShapeDrawing& d = c.drawing;
    // A target of 9 allows only 5 spokes, while 28 and more allow 5 to 10.
    const int n = 5 + random.Below(std::clamp(target / 4 - 1, 1, 6));
    // One ring makes 2 * n edges, so a target more than 2 above that needs the second. The chance
    // is drawn only when the target does not already decide it.
    const bool second = target > 2 * n + 2 || random.Chance(0.3);
    const bool zig = random.Chance(0.5);
    const bool arcs1 = random.Chance(0.5), arcs2 = random.Chance(0.6);
    const double r2 = 1.75 + 0.35 * random.Uniform();
    const double step = 2 * kPi / n;
    const int centre = AddPoint(d, {0, 0});
    std::vector<int> ring1, ring2;
    for (int k = 0; k < n; ++k) ring1.push_back(AddPoint(d, Polar(1, -kPi / 2 + k * step)));
    for (int k = 0; k < n; ++k) AddEdge(d, centre, ring1[static_cast<std::size_t>(k)]);
    const auto ring = [&](const std::vector<int>& points, double radius, double offset, bool arcs) {
        for (int k = 0; k < n; ++k) {
            const int a = points[static_cast<std::size_t>(k)], b = points[static_cast<std::size_t>((k + 1) % n)];
            // Has to repeat the angle at which the points were placed, the half-step offset
            // included, because Arc derives its tangents from it.
            const double from = -kPi / 2 + k * step + offset;
            if (arcs) Arc(d, a, b, radius, from, from + step);
            else AddEdge(d, a, b);
        }
    };
    ring(ring1, 1, 0, arcs1);
    if (second) {
        const double offset = zig ? step / 2 : 0;
        for (int k = 0; k < n; ++k) ring2.push_back(AddPoint(d, Polar(r2, -kPi / 2 + k * step + offset)));
        for (int k = 0; k < n; ++k) {
            AddEdge(d, ring1[static_cast<std::size_t>(k)], ring2[static_cast<std::size_t>(k)]);
            // With the outer ring turned by half a step, each inner point lies between outer
            // points k - 1 and k and joins both, which forms a band of triangles.
            if (zig) AddEdge(d, ring1[static_cast<std::size_t>(k)], ring2[static_cast<std::size_t>((k + n - 1) % n)]);
        }
        ring(ring2, r2, offset, arcs2);
    }
    // Taller than wide, like the box.
    const double stretch = 1.0 + 0.3 * random.Uniform();
    // Scaling the control points along with the points stretches the curves exactly, as a cubic
    // follows any linear map of its four points.
    for (ShapePoint& p : d.points) p.y *= stretch;
    for (ShapeEdge& e : d.edges) {
        e.c1.y *= stretch;
        e.c2.y *= stretch;
    }
    c.axis = 0;
    FindMirrors(c);
    return c;
}

// Builds petals of two curves each round a centre and links their tips. That makes 3 edges a petal
// when arcs join the tips, or 4 when points between the petals do.
Candidate Flower(ShapeRandom& random, int target) {
    Candidate c;
    ShapeDrawing& d = c.drawing;
    const int n = std::clamp(target / 3, 3, 5) + (random.Chance(0.3) ? -1 : 0);
    const int petals = std::max(n, 3);
    const double step = 2 * kPi / petals;
    const double width = 0.16 + 0.1 * random.Uniform();
    const int centre = AddPoint(d, {0, 0});
    std::vector<int> tips;
    for (int k = 0; k < petals; ++k) {
        // An even number of petals is turned by half a step, so that the upright axis runs between
        // two petals and not through one.
        const double angle = -kPi / 2 + k * step + (petals % 2 == 0 ? step / 2 : 0);
        const ShapePoint u = Polar(1, angle), v{-u.y, u.x};
        const int tip = AddPoint(d, u);
        tips.push_back(tip);
        for (const double side : {1.0, -1.0}) {
            // The two sides have the same ends and differ only in the sign of `side`, so
            // FindMirrors needs their midpoints to tell them apart.
            d.edges.push_back({centre, tip, true, u * 0.4 + v * (side * width), u * 0.85 + v * (side * width * 1.2)});
        }
    }
    // The tips joined by arcs outside, or a ring of points between the petals.
    if (random.Chance(0.6)) {
        for (int k = 0; k < petals; ++k) {
            const double from = -kPi / 2 + k * step + (petals % 2 == 0 ? step / 2 : 0);
            Arc(d, tips[static_cast<std::size_t>(k)], tips[static_cast<std::size_t>((k + 1) % petals)], 1, from, from + step);
        }
    } else {
        for (int k = 0; k < petals; ++k) {
            const double angle = -kPi / 2 + (k + 0.5) * step + (petals % 2 == 0 ? step / 2 : 0);
            // At 0.8 these points lie inside the circle of the tips, so the straight links dip
            // inwards between the petals.
            const int between = AddPoint(d, Polar(0.8, angle));
            AddEdge(d, tips[static_cast<std::size_t>(k)], between);
            AddEdge(d, between, tips[static_cast<std::size_t>((k + 1) % petals)]);
        }
    }
    c.axis = 0;
    FindMirrors(c);
    return c;
}

// Grows a connected set of about `target` candidate edges (mirrored pairs together), then toggles
// paths between junctions of odd degree until at most two are left.
std::optional<std::vector<bool>> Grow(const Candidate& c, int target, ShapeRandom& random, bool whole) {
    const auto& edges = c.drawing.edges;
    const std::size_t points = c.drawing.points.size();
    std::vector<bool> in(edges.size(), false);
    std::vector<int> degree(points, 0);
    // The only place that changes `in`, so that the degrees always match the chosen edges. Setting
    // a value an edge already has does nothing.
    const auto set = [&](std::size_t e, bool value) {
        if (in[e] == value) return;
        in[e] = value;
        const int d = value ? 1 : -1;
        degree[static_cast<std::size_t>(edges[e].a)] += d;
        degree[static_cast<std::size_t>(edges[e].b)] += d;
    };
    // Adds the mirror image too, so the count can pass the target by one. The image may lie away
    // from the grown part; a set that stays in separate pieces is refused later by CheckShapeRow.
    const auto add = [&](std::size_t e) {
        set(e, true);
        if (c.mirrorEdge[e] >= 0) set(static_cast<std::size_t>(c.mirrorEdge[e]), true);
    };
    const auto count = [&] { return static_cast<int>(std::count(in.begin(), in.end(), true)); };
    if (whole) {
        for (std::size_t e = 0; e < edges.size(); ++e) set(e, true);
    } else {
        add(static_cast<std::size_t>(random.Below(static_cast<int>(edges.size()))));
        while (count() < target) {
            std::vector<std::size_t> frontier, closing;
            for (std::size_t e = 0; e < edges.size(); ++e) {
                if (in[e]) continue;
                const bool a = degree[static_cast<std::size_t>(edges[e].a)] > 0, b = degree[static_cast<std::size_t>(edges[e].b)] > 0;
                if (a || b) frontier.push_back(e);
                // An edge with both ends already touched closes a loop. Preferring these in 55 of
                // 100 draws gives a denser figure with fewer loose ends.
                if (a && b) closing.push_back(e);
            }
            // Nothing more can be reached, so the set stays smaller than the target.
            if (frontier.empty()) break;
            const auto& from = !closing.empty() && random.Chance(0.55) ? closing : frontier;
            add(from[static_cast<std::size_t>(random.Below(static_cast<int>(from.size())))]);
        }
    }

    // Lists chosen and unchosen edges alike, because the repair below may add edges as well as
    // remove them.
    std::vector<std::vector<std::size_t>> incident(points);
    for (std::size_t e = 0; e < edges.size(); ++e) {
        incident[static_cast<std::size_t>(edges[e].a)].push_back(e);
        incident[static_cast<std::size_t>(edges[e].b)].push_back(e);
    }
    // Toggling a path changes the degree of its inner points by an even amount and flips only its
    // two ends. Joining two odd points therefore makes both even: four odd points become two. The
    // toggling can also cut the figure apart or miss the limit after 40 rounds; CheckShapeRow
    // refuses such a result.
    for (int round = 0; round < 40; ++round) {
        std::vector<std::size_t> odd;
        for (std::size_t p = 0; p < points; ++p) {
            if (degree[p] % 2 == 1) odd.push_back(p);
        }
        if (odd.size() <= 2) break;
        const std::size_t u = odd[static_cast<std::size_t>(random.Below(static_cast<int>(odd.size())))];
        // The nearest other odd point by the candidate edges, and the path there.
        std::vector<long> via(points, -2);
        // In `via`, -2 marks a point not yet reached, -1 the start, and other values the edge by
        // which the point was reached.
        via[u] = -1;
        std::deque<std::size_t> queue{u};
        std::size_t v = u;
        while (!queue.empty() && v == u) {
            const std::size_t at = queue.front();
            queue.pop_front();
            for (const std::size_t e : incident[at]) {
                const std::size_t next = static_cast<std::size_t>(edges[e].a) == at ? static_cast<std::size_t>(edges[e].b)
                                                                                    : static_cast<std::size_t>(edges[e].a);
                if (via[next] != -2) continue;
                via[next] = static_cast<long>(e);
                if (degree[next] % 2 == 1) {
                    v = next;
                    break;
                }
                queue.push_back(next);
            }
        }
        // The search ran out without meeting another odd point, so the caller has to start over
        // with a new candidate.
        if (v == u) return std::nullopt;
        std::vector<std::size_t> path;
        for (std::size_t at = v; at != u;) {
            const std::size_t e = static_cast<std::size_t>(via[at]);
            path.push_back(e);
            at = static_cast<std::size_t>(edges[e].a) == at ? static_cast<std::size_t>(edges[e].b) : static_cast<std::size_t>(edges[e].a);
        }
        const int mu = c.mirrorPoint[u], mv = c.mirrorPoint[v];
        // The image of the path is toggled as well only if it has ends of its own and shares no
        // edge with the path. Otherwise an edge toggled twice would return to its old state and
        // leave the odd points unrepaired.
        bool mirrored = mu >= 0 && mv >= 0 && static_cast<std::size_t>(mu) != u && static_cast<std::size_t>(mu) != v &&
                        static_cast<std::size_t>(mv) != u && static_cast<std::size_t>(mv) != v;
        std::vector<std::size_t> image;
        for (const std::size_t e : path) {
            const int m = c.mirrorEdge[e];
            if (m < 0 || std::find(path.begin(), path.end(), static_cast<std::size_t>(m)) != path.end()) mirrored = false;
            // An edge without an image puts a meaningless index here, but it has also cleared
            // `mirrored`, so the list is not used then.
            image.push_back(static_cast<std::size_t>(m));
        }
        for (const std::size_t e : path) set(e, !in[e]);
        if (mirrored) {
            for (const std::size_t e : image) set(e, !in[e]);
        }
    }
    return in;
}

// The chosen edges as a drawing of their own points, scaled to fill the box and rounded as written.
std::optional<ShapeDrawing> Fit(const Candidate& c, const std::vector<bool>& in) {
    ShapeDrawing out;
    // Renumbers the points that chosen edges use in the order they are first met, so unused grid
    // points do not appear in the drawing or count as junctions.
    std::map<int, int> index;
    for (std::size_t e = 0; e < in.size(); ++e) {
        if (!in[e]) continue;
        ShapeEdge edge = c.drawing.edges[e];
        for (int* end : {&edge.a, &edge.b}) {
            const auto [it, added] = index.emplace(*end, static_cast<int>(out.points.size()));
            if (added) out.points.push_back(c.drawing.points[static_cast<std::size_t>(*end)]);
            *end = it->second;
        }
        out.edges.push_back(edge);
    }
    if (out.edges.empty()) return std::nullopt;
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const ShapeEdge& e : out.edges) {
        const ShapePoint a = out.points[static_cast<std::size_t>(e.a)], b = out.points[static_cast<std::size_t>(e.b)];
        // Curves can reach beyond their end points, so the extent is taken from 21 samples along
        // each edge.
        for (int i = 0; i <= 20; ++i) {
            const double t = i / 20.0;
            const ShapePoint p = e.curve ? Bezier(a, e.c1, e.c2, b, t) : a + (b - a) * t;
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    // Stretched to fill the box, by at most half as much again in one direction as in the other.
    const double fitX = kWidth / std::max(maxX - minX, 1e-9), fitY = kHeight / std::max(maxY - minY, 1e-9);
    // With fitX = 100 and fitY = 50, the scales become min(100, 75) = 75 and min(50, 150) = 50:
    // the width is limited to 1.5 times the vertical scale.
    const double scaleX = std::min(fitX, fitY * kMaxStretch), scaleY = std::min(fitY, fitX * kMaxStretch);
    // Centres the drawing in the direction it does not fill.
    const ShapePoint shift{kLeft + (kWidth - (maxX - minX) * scaleX) / 2 - minX * scaleX,
                           kTop + (kHeight - (maxY - minY) * scaleY) / 2 - minY * scaleY};
    const auto place = [&](ShapePoint p) {
        const ShapePoint q{p.x * scaleX + shift.x, p.y * scaleY + shift.y};
        // Rounded to the two decimals that are written, so the distance tests below see the
        // coordinates the text will hold.
        return ShapePoint{std::round(q.x * 100) / 100, std::round(q.y * 100) / 100};
    };
    for (ShapePoint& p : out.points) p = place(p);
    for (ShapeEdge& e : out.edges) {
        e.c1 = place(e.c1);
        e.c2 = place(e.c2);
    }
    for (std::size_t i = 0; i < out.points.size(); ++i) {
        for (std::size_t j = i + 1; j < out.points.size(); ++j) {
            if (Length(out.points[i] - out.points[j]) < kMinJunctionGap) return std::nullopt;
        }
    }
    for (const ShapeEdge& e : out.edges) {
        if (Length(out.points[static_cast<std::size_t>(e.a)] - out.points[static_cast<std::size_t>(e.b)]) < kMinEdgeLength) return std::nullopt;
    }
    return out;
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s(text);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative value prints as -0.00 and is stripped to "-0"; the sign is removed because
    // the checker accepts a minus only on control points.
    return s == "-0" ? "0" : s;
}

std::string Pair(ShapePoint p) { return Number(p.x) + "," + Number(p.y); }

// Writes sub-paths one command at a time, remembering where the pen is.
class PathWriter {
public:
    // Keeps references to the drawing and the random stream, so both must outlive the writer.
    PathWriter(const ShapeDrawing& d, ShapeRandom& random) : m_Drawing(d), m_Random(random), m_Written(d.points.size(), false) {}

    void Move(int point, bool exact) {
        // The pen holds the position as written, shift included, because the choice between H, V
        // and L depends on it.
        m_Pen = Jittered(point, exact);
        m_Text += "M" + Pair(m_Pen);
        m_Start = m_Pen;
    }

    // The edge from the pen to `to` (its other end is where the pen is).
    void Draw(const ShapeEdge& e, int to, bool exact) {
        // An edge drawn from b to a needs its control points in reverse order.
        const bool forwards = e.b == to;
        const ShapePoint end = Jittered(to, exact);
        if (e.curve) {
            m_Text += "C" + Pair(forwards ? e.c1 : e.c2) + " " + Pair(forwards ? e.c2 : e.c1) + " " + Pair(end);
            m_Pen = end;
        } else if (m_Pen.y == end.y && m_Random.Chance(0.8)) {
            // Valid only because the pen and the end have the same y to the last digit. A point
            // shifted by Jittered usually fails that test and gets an L instead.
            m_Text += "H" + Number(end.x);
            m_Pen.x = end.x;
        } else if (m_Pen.x == end.x && m_Random.Chance(0.8)) {
            m_Text += "V" + Number(end.y);
            m_Pen.y = end.y;
        } else {
            m_Text += "L" + Pair(end);
            m_Pen = end;
        }
    }

    // The last point drawn must equal the sub-path's start exactly, so closed loops are written
    // with `exact` set.
    void Close() { m_Text += "Z"; }
    const std::string& Text() const { return m_Text; }

private:
    // A point already written is written again a hair apart, now and then, as the table does.
    ShapePoint Jittered(int point, bool exact) {
        ShapePoint p = m_Drawing.points[static_cast<std::size_t>(point)];
        // The chance is drawn only for a repeated point that may move, so exact loops and first
        // visits use no random numbers.
        if (m_Written[static_cast<std::size_t>(point)] && !exact && m_Random.Chance(0.35)) {
            // Below(31) - 15 runs from -15 to 15, so each coordinate moves by at most 0.15, well
            // within the 1 unit the checker allows between an edge's end and its junction.
            p.x += (m_Random.Below(31) - 15) / 100.0;
            p.y += (m_Random.Below(31) - 15) / 100.0;
            // Adding hundredths leaves binary noise; rounding again lets equal coordinates compare
            // equal in Draw.
            p = {std::round(p.x * 100) / 100, std::round(p.y * 100) / 100};
        }
        m_Written[static_cast<std::size_t>(point)] = true;
        return p;
    }

    const ShapeDrawing& m_Drawing;
    ShapeRandom& m_Random;
    std::vector<bool> m_Written;
    std::string m_Text;
    ShapePoint m_Pen, m_Start;
};

// Expects `point` to be one of the edge's ends; for any other value it returns a.
int Other(const ShapeEdge& e, int point) { return e.a == point ? e.b : e.a; }

// A cycle of unused edges through edge `first`: its edges in order from first.a, or empty.
std::vector<std::size_t> CycleThrough(const ShapeDrawing& d, const std::vector<bool>& used, std::size_t first) {
    // Searches breadth first from the far end of `first` back to its near end without using
    // `first` itself, so the cycle found is a shortest one through that edge.
    const int from = d.edges[first].b, to = d.edges[first].a;
    std::map<int, std::size_t> via;
    std::deque<int> queue{from};
    // Marks the start as reached; the way back stops there, so this entry is not followed.
    via[from] = first;
    while (!queue.empty() && !via.count(to)) {
        const int at = queue.front();
        queue.pop_front();
        for (std::size_t e = 0; e < d.edges.size(); ++e) {
            if (used[e] || e == first || (d.edges[e].a != at && d.edges[e].b != at)) continue;
            const int next = Other(d.edges[e], at);
            if (via.count(next)) continue;
            via[next] = e;
            queue.push_back(next);
        }
    }
    if (!via.count(to)) return {};
    std::vector<std::size_t> back;
    for (int at = to; at != from;) {
        const std::size_t e = via[at];
        back.push_back(e);
        at = Other(d.edges[e], at);
    }
    std::vector<std::size_t> cycle{first};
    // The way back lists the edges from the end, so they are added in reverse. For the triangle
    // 0-1, 1-2, 2-0 with first = 0, `back` is {2, 1} and the cycle is {0, 1, 2}.
    cycle.insert(cycle.end(), back.rbegin(), back.rend());
    return cycle;
}

// Junctions the eye cannot see: two straight edges meeting in a straight line.
int HiddenJoints(const ShapeDrawing& d) {
    std::vector<std::vector<const ShapeEdge*>> at(d.points.size());
    for (const ShapeEdge& e : d.edges) {
        at[static_cast<std::size_t>(e.a)].push_back(&e);
        at[static_cast<std::size_t>(e.b)].push_back(&e);
    }
    int hidden = 0;
    for (std::size_t p = 0; p < at.size(); ++p) {
        // With three or more edges, or with a curve, the junction shows; with one edge it is a
        // loose end.
        if (at[p].size() != 2 || at[p][0]->curve || at[p][1]->curve) continue;
        const ShapePoint u = d.points[static_cast<std::size_t>(Other(*at[p][0], static_cast<int>(p)))] - d.points[p];
        const ShapePoint v = d.points[static_cast<std::size_t>(Other(*at[p][1], static_cast<int>(p)))] - d.points[p];
        // Compares the cosine of the angle with -0.99, so a bend of up to about 8 degrees still
        // counts as straight.
        if ((u.x * v.x + u.y * v.y) < -0.99 * Length(u) * Length(v)) ++hidden;
    }
    return hidden;
}

}  // namespace

std::uint64_t ShapeRandom::Next() {
    // splitmix64
    std::uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Returns nothing when the odd junctions cannot be paired or the fitted points lie too close; the
// caller then tries again with the next random numbers.
std::optional<ShapeDrawing> DrawShape(ShapeFamily family, int edges, ShapeRandom& random) {
    Candidate c;
    bool whole = false;
    switch (family) {
        case ShapeFamily::Squares: c = Squares(random, edges); break;
        case ShapeFamily::Triangles: c = Triangles(random, edges); break;
        case ShapeFamily::Wheel:
            c = Wheel(random, edges);
            // A wheel that is already about the right size is taken entire, since growing a subset
            // could leave out parts of its rings.
            whole = static_cast<int>(c.drawing.edges.size()) <= edges + 2;
            break;
        case ShapeFamily::Flower:
            c = Flower(random, edges);
            whole = true;
            break;
    }
    const std::optional<std::vector<bool>> in = Grow(c, edges, random, whole);
    if (!in) return std::nullopt;
    // Runs after Grow because the outline depends on which edges were chosen. Only the grid
    // families are bowed; wheels and flowers bring curves of their own.
    if ((family == ShapeFamily::Squares || family == ShapeFamily::Triangles) && random.Chance(0.5)) {
        BowSome(c, *in, random, 0.2 + 0.4 * random.Uniform());
    }
    return Fit(c, *in);
}

std::string WriteShapePath(const ShapeDrawing& d, ShapeRandom& random, int loops) {
    PathWriter writer(d, random);
    std::vector<bool> used(d.edges.size(), false);
    std::vector<std::size_t> order(d.edges.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A Fisher-Yates shuffle: position i - 1 swaps with one of the first i, so the order in which
    // edges are written does not give away how the drawing was built.
    for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[static_cast<std::size_t>(random.Below(static_cast<int>(i)))]);

    // The closed loops come first, while every edge is still free. They leave their edges used, so
    // the runs below do not write them again.
    for (int loop = 0; loop < loops; ++loop) {
        std::vector<std::size_t> cycle;
        for (const std::size_t e : order) {
            if (!used[e] && !(cycle = CycleThrough(d, used, e)).empty()) break;
        }
        // Too few cycles for the loops asked for; the empty text tells the caller to try another
        // drawing.
        if (cycle.empty()) return "";
        int at = d.edges[cycle[0]].a;
        writer.Move(at, true);
        for (const std::size_t e : cycle) {
            at = Other(d.edges[e], at);
            writer.Draw(d.edges[e], at, true);
            used[e] = true;
        }
        writer.Close();
    }
    for (const std::size_t first : order) {
        if (used[first]) continue;
        // 60 of 100 sub-paths hold a single edge, and the others aim for 2 to 7.
        const int run = random.Chance(0.6) ? 1 : 2 + random.Below(6);
        int at = random.Chance(0.5) ? d.edges[first].a : d.edges[first].b;
        writer.Move(at, false);
        std::size_t e = first;
        for (int n = 0; n < run; ++n) {
            at = Other(d.edges[e], at);
            writer.Draw(d.edges[e], at, false);
            used[e] = true;
            std::vector<std::size_t> next;
            for (const std::size_t f : order) {
                if (!used[f] && (d.edges[f].a == at || d.edges[f].b == at)) next.push_back(f);
            }
            // A dead end finishes the run early, and the remaining edges start sub-paths of their
            // own.
            if (next.empty()) break;
            // When the run is already at its length, this last choice is not drawn and stays free
            // for a later sub-path.
            e = next[static_cast<std::size_t>(random.Below(static_cast<int>(next.size())))];
        }
    }
    return writer.Text();
}

// Returns the rows in rising id. A row for which no drawing is found is left out, and
// CheckShapeTable then reports it as missing.
std::vector<std::pair<int, std::string>> GenerateShapeTable(std::uint64_t seed) {
    ShapeRandom random(seed);
    std::vector<std::pair<int, std::string>> rows;
    std::vector<ShapeFamily> bag;
    std::set<std::string> seen;
    for (int id = 0; id < kShapeRows; ++id) {
        if (const auto fixed = kFixedRows.find(id); fixed != kFixedRows.end()) {
            rows.emplace_back(id, std::string(fixed->second));
            continue;
        }
        // Rises evenly from 9 edges at row 10 to 9 + 39 * 251 / 251 = 48 at row 261, the most the
        // checker allows.
        const int target = static_cast<int>(std::lround(9 + 39.0 * (id - 10) / (kShapeRows - 11)));
        // These two rows must contain Z, as the checker demands; row 3, the other closing one, is
        // fixed.
        const int loops = id == 112 || id == 225 ? 2 : 0;
        // The families take turns (in a shuffled order), each row trying its own first.
        if (bag.empty()) {
            // Squares is entered twice and so comes up twice as often as its neighbours.
            bag = {ShapeFamily::Squares, ShapeFamily::Squares, ShapeFamily::Triangles, ShapeFamily::Wheel};
            // A flower has few petals and cannot reach the larger targets.
            if (target <= 16) bag.push_back(ShapeFamily::Flower);
            for (std::size_t i = bag.size(); i > 1; --i) std::swap(bag[i - 1], bag[static_cast<std::size_t>(random.Below(static_cast<int>(i)))]);
        }
        const ShapeFamily own = bag.back();
        bag.pop_back();
        for (int attempt = 0;; ++attempt) {
            if (attempt == 50000) {
                std::cerr << "row " << id << ": no drawing of " << target << " edges passes the checks\n";
                break;
            }
            // A family may be unable to meet its target, so after 400 tries each attempt draws a
            // family afresh.
            const ShapeFamily family = attempt < 400 ? own : static_cast<ShapeFamily>(random.Below(3));
            const std::optional<ShapeDrawing> drawing = DrawShape(family, target, random);
            if (!drawing) continue;
            const int edges = static_cast<int>(drawing->edges.size());
            // The checker's junction limits are tested here first, before the costlier work of
            // writing, parsing and playing the row.
            if (std::abs(edges - target) > 2 || drawing->points.size() < 6 || drawing->points.size() > 38) continue;
            // At most a quarter of the junctions may be hidden: 12 points allow 3, and a fourth
            // one rejects the drawing.
            if (HiddenJoints(*drawing) * 4 > static_cast<int>(drawing->points.size())) continue;
            // No figure twice: its junctions, rounded, tell it from the others.
            std::vector<std::pair<long, long>> layout;
            for (const ShapePoint& p : drawing->points) layout.emplace_back(std::lround(p.x / 12), std::lround(p.y / 12));
            // Sorting makes the signature independent of the order in which Fit numbered the
            // points.
            std::sort(layout.begin(), layout.end());
            std::string signature = std::to_string(edges);
            for (const auto& [x, y] : layout) signature += " " + std::to_string(x) + "," + std::to_string(y);
            // Rounding to steps of 12 units lets near copies match too, but only with the same
            // number of edges. The fixed rows are not entered in `seen`.
            if (seen.count(signature)) continue;
            const std::string text = WriteShapePath(*drawing, random, loops);
            if (text.empty()) continue;
            // The last gate: the text is parsed by the game's code and played through, so a row
            // that gets past this point can be won in one stroke.
            if (!CheckShapeRow(id, text).empty()) continue;
            rows.emplace_back(id, text);
            // Entered only once the row is accepted, so a layout refused for its writing may be
            // tried again.
            seen.insert(signature);
            break;
        }
    }
    return rows;
}

}  // namespace tools
