/*
 * Judges shape rows by their text, by the figure the game's parser builds from it, and by a
 * simulated stroke. For one row the stages run in that order: a fault in the writing or a refused
 * parse ends the check at once, geometry faults are collected together, and the stroke is played
 * only when no fault was found before it. The table check runs the row check for the ids it finds,
 * then compares averages over tenths of the table through the ShapeFigures those calls fill in.
 * Figure points have y upwards, the negative of the written y.
 */
#include "tools/drawoneline/shape_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>

#include "games/levels/drawoneline/stroke_tracker.h"

namespace tools {
namespace {

using games::drawoneline::Figure;
using games::drawoneline::NodeGroup;
using games::drawoneline::Point;
using games::drawoneline::StrokeTracker;
using games::drawoneline::SvgUtility;

// These bounds are in written coordinates, y downwards, so they are compared with -p.y of a
// figure's point.
constexpr float kMinX = 4.49f, kMaxX = 306.01f, kMinY = 5.06f, kMaxY = 405.0f;
constexpr int kMinEdges = 8, kMaxEdges = 48, kMinJunctions = 6, kMaxJunctions = 38;
constexpr float kJunctionSpacing = 26.0f;  // the stroke's snap radius: junctions closer shrink it
constexpr float kJunctionClearance = 10.0f;
constexpr float kEndReach = 1.0f;
// A crossing found this close to a junction both edges share counts as their meeting there, not as
// a fault.
constexpr float kCrossingNearJunction = 3.0f;
// This row's text steps from V109.02 to V108.98, a length of 0.04, which the parser is expected to
// drop. CheckShapeRow wants exactly one dropped edge here and none in any other row.
constexpr int kDroppedStepRow = 164;

std::string Fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s(text);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// A point as written (y downwards).
std::string Written(Point p) { return "(" + Fixed(p.x) + ", " + Fixed(-p.y) + ")"; }

std::string RowName(int id) { return "row " + std::to_string(id) + ": "; }

// Z takes no numbers and falls to the default; letters outside the allowed set are refused by
// WritingFaults before it asks here.
int NumberCount(char command) {
    switch (command) {
        case 'M':
        case 'L': return 2;
        case 'H':
        case 'V': return 1;
        case 'C': return 6;
        default: return 0;
    }
}

// The separator written before number `index` of a command.
char SeparatorBefore(char command, int index, bool spacesOnly) {
    if (spacesOnly) return ' ';
    // For a curve, numbers 2 and 4 open a new point and follow a space, while 1, 3 and 5 are the y
    // of a point and follow a comma.
    return command == 'C' && index % 2 == 0 ? ' ' : ',';
}

// Accepts an optional minus, at least one digit, and optionally a point with 1 to 4 digits after
// it. So "12" and "-0.25" pass, while "12.", ".5", "1-2" and "1.23456" fail.
bool ReadsAsNumber(std::string_view token) {
    std::size_t i = token.empty() || token[0] != '-' ? 0 : 1;
    const std::size_t digitsFrom = i;
    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i;
    if (i == digitsFrom) return false;
    if (i == token.size()) return true;
    if (token[i] != '.') return false;
    const std::size_t fractionFrom = ++i;
    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i;
    return i == token.size() && i - fractionFrom >= 1 && i - fractionFrom <= 4;
}

// The writing of a row: its faults (the first one stops the reading), its Z commands and its
// drawing commands.
std::vector<std::string> WritingFaults(int id, std::string_view s, int& closes, int& drawing) {
    const std::string name = RowName(id);
    const bool spacesOnly = id == 7;
    if (s.empty() || s[0] != 'M') return {name + "does not begin with M"};
    // The pen is tracked only so that Z can be compared with the start of its sub-path.
    double x = 0, y = 0, startX = 0, startY = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            return {name + "'" + std::string(1, c) + "' at " + std::to_string(i) + " where a command letter belongs"};
        }
        if (std::islower(static_cast<unsigned char>(c))) return {name + "lower-case command '" + std::string(1, c) + "'"};
        if (std::string_view("MLHVCZ").find(c) == std::string_view::npos) {
            return {name + "command '" + std::string(1, c) + "' is none of M, L, H, V, C and Z"};
        }
        ++i;
        const int count = NumberCount(c);
        std::vector<double> numbers;
        for (int n = 0; n < count; ++n) {
            if (n > 0) {
                const char sep = SeparatorBefore(c, n, spacesOnly);
                if (i >= s.size() || s[i] != sep) {
                    return {name + "'" + std::string(1, c) + "' at " + std::to_string(i) + " lacks the " +
                            (sep == ' ' ? "space" : "comma") + " before its number " + std::to_string(n + 1)};
                }
                ++i;
            }
            // The token takes any run of digits, points and minus signs, so a malformed mix such
            // as "1-2" is reported whole by ReadsAsNumber instead of being split.
            const std::size_t from = i;
            while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.' || s[i] == '-')) ++i;
            const std::string_view token = s.substr(from, i - from);
            if (!ReadsAsNumber(token)) {
                return {name + "'" + std::string(token) + "' at " + std::to_string(from) +
                        " is no number of 0 to 4 fraction digits"};
            }
            // Numbers 0 to 3 of a curve are its two control points, which may lie outside the box;
            // numbers 4 and 5 are its end point and must not be negative.
            if (token[0] == '-' && !(c == 'C' && n < 4)) {
                return {name + "minus sign at " + std::to_string(from) + " outside a curve's control point"};
            }
            numbers.push_back(std::stod(std::string(token)));
        }
        if (i < s.size() && !std::isalpha(static_cast<unsigned char>(s[i]))) {
            return {name + "'" + std::string(1, s[i]) + "' at " + std::to_string(i) + " after the numbers of '" +
                    std::string(1, c) + "'"};
        }
        switch (c) {
            case 'M':
                x = startX = numbers[0];
                y = startY = numbers[1];
                break;
            case 'H': x = numbers[0]; break;
            case 'V': y = numbers[0]; break;
            case 'Z':
                // Exact comparison works because both positions were read from decimal text: the
                // same digits give the same double. The pen needs no update after Z, as it already
                // stands at the start.
                if (x != startX || y != startY) return {name + "Z after a point other than its sub-path's start"};
                ++closes;
                break;
            default:
                x = numbers[static_cast<std::size_t>(count - 2)];
                y = numbers[static_cast<std::size_t>(count - 1)];
                break;
        }
        // Counts the commands that should each yield an edge, for CheckShapeRow to compare with
        // what the parser kept.
        if (c != 'M' && c != 'Z') ++drawing;
    }
    return {};
}

float Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Projects p onto the line through a and b and clamps the foot to the segment. For p (5, 3) and a
// segment from (0, 0) to (10, 0), t = 50 / 100 = 0.5 and the distance is 3. A segment of no length
// keeps t at 0 and gives the distance to a.
float DistanceToSegment(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = dx * dx + dy * dy;
    const float t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0f, 1.0f) : 0.0f;
    return Distance(p, {a.x + dx * t, a.y + dy * t});
}

// Where segments ab and cd cross (not merely touch at an end), if they do.
std::optional<Point> Crossing(Point a, Point b, Point c, Point d) {
    // Solves a + r * t = c + s * u for the two segments. With a (0, 0), b (10, 0), c (5, -5) and d
    // (5, 5) the denominator is 100 and t = u = 0.5, giving (5, 0). Values of exactly 0 and 1
    // count, so the caller has to set aside meetings at a shared junction.
    const float rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    const float denominator = rx * sy - ry * sx;
    // Parallel segments have no single crossing point, so they yield none, even when they lie on
    // top of each other.
    if (std::fabs(denominator) < 1e-9f) return std::nullopt;
    const float t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / denominator;
    const float u = ((c.x - a.x) * ry - (c.y - a.y) * rx) / denominator;
    if (t < 0 || t > 1 || u < 0 || u > 1) return std::nullopt;
    return Point{a.x + rx * t, a.y + ry * t};
}

struct Box {
    float minX, minY, maxX, maxY;
    // A cheap test made before the segment loops: boxes that stay apart by more than the margin
    // cannot hold points within it. Boxes that just touch count as overlapping.
    bool Overlaps(const Box& o, float margin) const {
        return minX - margin <= o.maxX && o.minX - margin <= maxX && minY - margin <= o.maxY && o.minY - margin <= maxY;
    }
};

// Needs at least one point, since the first one seeds the box.
Box BoxOf(const std::vector<Point>& points) {
    Box b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Point p : points) {
        b.minX = std::min(b.minX, p.x);
        b.maxX = std::max(b.maxX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

// Collects every kind of geometry fault instead of stopping at the first. It fills in the edge,
// junction and odd-junction figures but leaves `closes` alone, and it adds to oddJunctions, so the
// caller must hand in a zeroed count.
std::vector<std::string> FigureFaults(int id, const Figure& f, ShapeFigures& figures) {
    const std::string name = RowName(id);
    std::vector<std::string> faults;
    figures.edges = static_cast<int>(f.groups.size());
    figures.junctions = static_cast<int>(f.keyPos.size());
    if (figures.edges < kMinEdges || figures.edges > kMaxEdges) {
        faults.push_back(name + std::to_string(figures.edges) + " edges, outside 8 to 48");
    }
    if (figures.junctions < kMinJunctions || figures.junctions > kMaxJunctions) {
        faults.push_back(name + std::to_string(figures.junctions) + " junctions, outside 6 to 38");
    }

    // Gives the junction keys dense numbers from 0, so that the union-find below can use a plain
    // vector.
    std::map<std::int32_t, std::size_t> index;
    for (std::int32_t key : f.keyPos) index.emplace(key, index.size());
    std::vector<std::size_t> parent(index.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Follows parents to the representative of a piece, shortening the chain on the way.
    const auto root = [&](std::size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    // Joins the pieces of the edge's two ends. Both ends must be listed in keyPos, or at() throws.
    for (const NodeGroup& g : f.groups) parent[root(index.at(g.firstPosKey->GetHashKey()))] = root(index.at(g.endPosKey->GetHashKey()));
    std::set<std::size_t> pieces;
    for (std::size_t i = 0; i < parent.size(); ++i) pieces.insert(root(i));
    if (pieces.size() > 1) faults.push_back(name + "the figure falls into " + std::to_string(pieces.size()) + " pieces");

    // A stroke enters and leaves a junction in pairs of edges, so only its start and its end may
    // have an odd number of them.
    for (std::int32_t key : f.keyPos) figures.oddJunctions += f.allPos.At(key)->connectNodesKey.size() % 2 == 1 ? 1 : 0;
    if (figures.oddJunctions != 0 && figures.oddJunctions != 2) {
        faults.push_back(name + std::to_string(figures.oddJunctions) + " junctions of odd degree (one stroke needs 0 or 2)");
    }

    for (const NodeGroup& g : f.groups) {
        // The first sample belongs to firstPosKey and the last to endPosKey; the order matters,
        // because the samples are not reversed here.
        for (const auto& [end, junction] : {std::pair{g.nodes.front(), g.firstPosKey}, std::pair{g.nodes.back(), g.endPosKey}}) {
            if (Distance(end, junction->pos) > kEndReach) {
                faults.push_back(name + "edge " + std::to_string(g.id) + " ends " + Fixed(Distance(end, junction->pos)) +
                                 " from its junction " + Written(junction->pos));
            }
        }
    }

    for (std::size_t i = 0; i < f.keyPos.size(); ++i) {
        for (std::size_t j = i + 1; j < f.keyPos.size(); ++j) {
            const Point a = f.allPos.At(f.keyPos[i])->pos, b = f.allPos.At(f.keyPos[j])->pos;
            // Exactly 26 is already too close, as the comparison includes equality.
            if (Distance(a, b) <= kJunctionSpacing) {
                faults.push_back(name + "junctions " + Written(a) + " and " + Written(b) + " are " + Fixed(Distance(a, b)) +
                                 " apart (more than 26 needed)");
            }
        }
    }

    // Kept in the order of f.groups, so one index serves both lists in the two passes below.
    std::vector<Box> boxes;
    for (const NodeGroup& g : f.groups) boxes.push_back(BoxOf(g.nodes));
    for (std::int32_t key : f.keyPos) {
        const Point j = f.allPos.At(key)->pos;
        for (std::size_t e = 0; e < f.groups.size(); ++e) {
            const NodeGroup& g = f.groups[e];
            // An edge always comes near the junctions it ends at, so those are left out.
            if (g.firstPosKey->GetHashKey() == key || g.endPosKey->GetHashKey() == key) continue;
            if (!boxes[e].Overlaps(Box{j.x, j.y, j.x, j.y}, kJunctionClearance)) continue;
            for (std::size_t s = 1; s < g.nodes.size(); ++s) {
                if (DistanceToSegment(j, g.nodes[s - 1], g.nodes[s]) < kJunctionClearance) {
                    faults.push_back(name + "edge " + std::to_string(g.id) + " passes within 10 of the junction " + Written(j));
                    // One report for an edge and a junction is enough, however many of its
                    // segments come close.
                    break;
                }
            }
        }
    }

    // Stops both edge loops and both segment loops at the first crossing, so a row reports at most
    // one.
    bool crossed = false;
    for (std::size_t a = 0; a < f.groups.size() && !crossed; ++a) {
        for (std::size_t b = a + 1; b < f.groups.size() && !crossed; ++b) {
            if (!boxes[a].Overlaps(boxes[b], 0)) continue;
            const NodeGroup& g = f.groups[a];
            const NodeGroup& h = f.groups[b];
            // Holds none, one or two junctions. Two edges between the same pair of junctions share
            // both, yet they still count as crossing if they meet midway.
            std::vector<Point> shared;
            for (const auto& x : {g.firstPosKey, g.endPosKey}) {
                if (x == h.firstPosKey || x == h.endPosKey) shared.push_back(x->pos);
            }
            for (std::size_t s = 1; s < g.nodes.size() && !crossed; ++s) {
                for (std::size_t t = 1; t < h.nodes.size() && !crossed; ++t) {
                    const std::optional<Point> at = Crossing(g.nodes[s - 1], g.nodes[s], h.nodes[t - 1], h.nodes[t]);
                    if (!at || std::any_of(shared.begin(), shared.end(),
                                           [&](Point j) { return Distance(*at, j) < kCrossingNearJunction; })) {
                        continue;
                    }
                    faults.push_back(name + "edges " + std::to_string(g.id) + " and " + std::to_string(h.id) + " cross at " +
                                     Written(*at));
                    crossed = true;
                }
            }
        }
    }
    return faults;
}

}  // namespace

std::vector<std::string> CheckShapeRow(int id, std::string_view row, ShapeFigures* figures) {
    ShapeFigures own;
    ShapeFigures& out = figures ? *figures : own;
    // Cleared before anything can fail, so a reused ShapeFigures never keeps the numbers of
    // another row.
    out = {};
    int drawing = 0;
    std::vector<std::string> faults = WritingFaults(id, row, out.closes, drawing);
    if (!faults.empty()) return faults;
    const std::string name = RowName(id);

    const std::optional<std::vector<NodeGroup>> edges = SvgUtility::TryParsePathData(row, id);
    if (!edges) return {name + "the game's parser refuses it"};
    for (const NodeGroup& g : *edges) {
        // The parsed points are floats, so the bounds are widened by 0.001 to let a coordinate
        // written exactly on the limit pass. Only the first edge found outside is reported.
        const auto outside = std::find_if(g.nodes.begin(), g.nodes.end(), [](Point p) {
            return p.x < kMinX - 1e-3f || p.x > kMaxX + 1e-3f || -p.y < kMinY - 1e-3f || -p.y > kMaxY + 1e-3f;
        });
        if (outside != g.nodes.end()) {
            faults.push_back(name + "the outline leaves the box at " + Written(*outside));
            break;
        }
    }
    // The writing pass counts drawing commands and the parser returns the edges it kept, so the
    // difference is what it dropped.
    const int dropped = drawing - static_cast<int>(edges->size());
    if (dropped != (id == kDroppedStepRow ? 1 : 0)) {
        faults.push_back(name + std::to_string(dropped) + " edges dropped as shorter than 8");
    }

    const std::optional<Figure> figure = SvgUtility::BuildFigure(row, id);
    if (!figure) {
        faults.push_back(name + "the game builds no figure of it");
        return faults;
    }
    for (std::string& fault : FigureFaults(id, *figure, out)) faults.push_back(std::move(fault));
    // The walk assumes one connected piece with 0 or 2 odd junctions. On a figure with faults it
    // could miss edges and add a misleading second message.
    if (faults.empty()) {
        const std::string lost = PlayStroke(*figure, EulerFingerPath(*figure));
        if (!lost.empty()) faults.push_back(name + lost);
    }
    return faults;
}

ShapeTableCheck CheckShapeTable(const std::vector<std::pair<int, std::string>>& rows, int count) {
    ShapeTableCheck check;
    // The pointers refer into `rows`, which outlives the map.
    std::map<int, const std::string*> byId;
    for (const auto& [id, text] : rows) {
        // A repeated id keeps its first text, and only that one is checked further down.
        if (!byId.emplace(id, &text).second) check.faults.push_back("row " + std::to_string(id) + " occurs twice");
        if (id < 0 || id >= count) check.faults.push_back("row " + std::to_string(id) + " lies outside 0 to " + std::to_string(count - 1));
    }
    // A missing row keeps zero edges and junctions, which also pulls down the average of its
    // tenth.
    check.rows.resize(static_cast<std::size_t>(count));
    for (int id = 0; id < count; ++id) {
        const auto found = byId.find(id);
        if (found == byId.end()) {
            check.faults.push_back("row " + std::to_string(id) + " is missing");
            continue;
        }
        const std::string& text = *found->second;
        ShapeFigures& figures = check.rows[static_cast<std::size_t>(id)];
        for (std::string& fault : CheckShapeRow(id, text, &figures)) check.faults.push_back(std::move(fault));
        if ((id == 8 && text != kShapeRow8) || (id == 164 && text != kShapeRow164)) {
            check.faults.push_back(RowName(id) + "differs from the fixed row");
        }
        const bool closing = id == 3 || id == 112 || id == 225;
        if (closing != (figures.closes > 0)) {
            check.faults.push_back(RowName(id) + (closing ? "has no Z" : "has a Z (only rows 3, 112 and 225 close)"));
        }
    }
    // Harder as they go: each tenth of the table has more edges and junctions on average.
    double lastEdges = 0, lastJunctions = 0;
    // Integer bounds spread the remainder: 262 rows give 0-25, 26-51 and so on up to 235-261. With
    // fewer than ten rows some parts are empty and are skipped.
    for (int part = 0; part < 10; ++part) {
        const int from = part * count / 10, to = (part + 1) * count / 10;
        if (to <= from) continue;
        double edges = 0, junctions = 0;
        for (int id = from; id < to; ++id) {
            edges += check.rows[static_cast<std::size_t>(id)].edges;
            junctions += check.rows[static_cast<std::size_t>(id)].junctions;
        }
        edges /= to - from;
        junctions /= to - from;
        const std::string rowsName = "rows " + std::to_string(from) + "-" + std::to_string(to - 1) + ": ";
        // Equal averages are a fault too: the rise has to be strict.
        if (part > 0 && edges <= lastEdges) check.faults.push_back(rowsName + "no more edges on average than the rows before");
        if (part > 0 && junctions <= lastJunctions) {
            check.faults.push_back(rowsName + "no more junctions on average than the rows before");
        }
        lastEdges = edges;
        lastJunctions = junctions;
    }
    return check;
}

std::vector<Point> EulerFingerPath(const Figure& f) {
    // An edge whose two ends are one junction is entered twice there, so it adds 2 to the degree
    // as it should.
    std::map<std::int32_t, std::vector<std::size_t>> incident;
    for (std::size_t i = 0; i < f.groups.size(); ++i) {
        incident[f.groups[i].firstPosKey->GetHashKey()].push_back(i);
        incident[f.groups[i].endPosKey->GetHashKey()].push_back(i);
    }
    if (f.keyPos.empty()) return {};
    // Without an odd junction the walk is a closed tour, and any junction will do as its start.
    std::int32_t start = f.keyPos.front();
    for (std::int32_t k : f.keyPos) {
        if (incident[k].size() % 2 == 1) {
            start = k;
            break;
        }
    }
    std::vector<bool> used(f.groups.size(), false);
    // Stack of (junction, edge taken to reach it); the finished walk comes out reversed.
    std::vector<std::pair<std::int32_t, long>> stack{{start, -1}};
    std::vector<std::pair<std::int32_t, long>> walk;
    while (!stack.empty()) {
        const std::int32_t at = stack.back().first;
        auto& edges = incident[at];
        while (!edges.empty() && used[edges.back()]) edges.pop_back();
        // No unused edge is left here, so this entry is final. Going back down the stack then
        // picks up detours from earlier junctions, which is how loops get spliced into the walk.
        if (edges.empty()) {
            walk.push_back(stack.back());
            stack.pop_back();
            continue;
        }
        const std::size_t e = edges.back();
        used[e] = true;
        const NodeGroup& g = f.groups[e];
        const std::int32_t other = g.firstPosKey->GetHashKey() == at ? g.endPosKey->GetHashKey() : g.firstPosKey->GetHashKey();
        stack.push_back({other, static_cast<long>(e)});
    }
    // After the reversal, walk[i].second is the edge that leads from walk[i - 1] to walk[i], and
    // walk[0] is the start with its -1, which the loop below passes over.
    std::reverse(walk.begin(), walk.end());
    std::vector<Point> path{f.allPos.At(start)->pos};
    for (std::size_t i = 1; i < walk.size(); ++i) {
        const NodeGroup& g = f.groups[static_cast<std::size_t>(walk[i].second)];
        const bool forwards = g.firstPosKey->GetHashKey() == walk[i - 1].first;
        std::vector<Point> samples{g.firstPosKey->pos};
        for (std::int32_t k : g.posKey) samples.push_back(f.allPos.At(k)->pos);
        samples.push_back(g.endPosKey->pos);
        if (!forwards) std::reverse(samples.begin(), samples.end());
        // The first sample is the junction the path already ends at, so it is left out.
        path.insert(path.end(), samples.begin() + 1, samples.end());
    }
    return path;
}

// Returns the reason for a loss as text, which the caller puts after the row's name.
std::string PlayStroke(const Figure& figure, const std::vector<Point>& path, float step) {
    StrokeTracker t(figure);
    if (path.empty() || !t.DrawLineStart(path.front())) return "the stroke finds no junction to start at";
    StrokeTracker::Step last = StrokeTracker::Step::Unchanged;
    for (std::size_t i = 1; i < path.size() && last != StrokeTracker::Step::Stuck; ++i) {
        const Point from = path[i - 1], to = path[i];
        // A 10-unit piece at step 3 takes ceil(3.33) = 4 moves of 2.5 each. Two equal points still
        // give one move, which avoids a division by zero.
        const int steps = std::max(1, static_cast<int>(std::ceil(Distance(from, to) / step)));
        for (int s = 1; s <= steps && last != StrokeTracker::Step::Stuck; ++s) {
            const float k = static_cast<float>(s) / static_cast<float>(steps);
            last = t.DrawLineEnd({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
        }
    }
    const std::string drawn = std::to_string(t.completed().size()) + " of " + std::to_string(figure.groups.size()) + " edges";
    // Stuck is the expected end even of a won stroke: it has to come once nothing is left to draw.
    // A path that runs out before that has left the stroke open.
    if (last != StrokeTracker::Step::Stuck) return "the one-stroke path ends with the stroke still open after " + drawn;
    if (!t.IsWin() || t.completed().size() != figure.groups.size()) {
        const games::drawoneline::PosNode* tip = t.Node(t.stroke().back());
        return "the one-stroke path gets stuck after " + drawn + (tip ? " at " + Written(tip->pos) : "");
    }
    return "";
}

}  // namespace tools
