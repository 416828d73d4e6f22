/*
 * Turns a path text into the graph that a stroke runs on. BuildFigure is the whole route: the text
 * is cut at its command letters, drawing commands become edges sampled into points with y negated,
 * LinkGroup drops tiny edges and gives ends that lie close together one shared junction node, and
 * GetAllPosNode links the points by key. The order matters, as each step reads what the one before
 * filled in. A piece that does not read, a path without edges or an edge without interior points
 * logs an error and yields no figure.
 */
#include "games/levels/drawoneline/svg_utility.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <unordered_set>

#include "engine/core/log.h"
#include "framework/util/log.h"

namespace games::drawoneline {
namespace {

constexpr float kNear = 8.0f;  // ends closer than this per axis share a junction

float Distance(Point a, Point b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// A square test: points (5, 7) apart are near though their distance is about 8.6, while (9, 0)
// apart are not. The test for tiny edges in LinkGroup uses the true distance instead.
bool Near(Point a, Point b) { return std::fabs(a.x - b.x) < kNear && std::fabs(a.y - b.y) < kNear; }

bool IsOrigin(Point p) { return p.x * p.x + p.y * p.y < 1e-10f; }

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The numbers of an argument text split at spaces and commas; none when one does not read.
std::optional<std::vector<float>> ReadNumbers(std::string_view text) {
    std::vector<float> numbers;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ',' || IsSpace(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && text[end] != ',' && !IsSpace(text[end])) ++end;
        float value = 0;
        const char* first = text.data() + at;
        const char* last = text.data() + end;
        const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
        // The whole token must be used up. Numbers run together, as in 10-5, stop at the minus
        // sign and fail; so does a leading plus, which from_chars does not accept.
        if (ec != std::errc() || ptr != last) return std::nullopt;
        numbers.push_back(value);
        at = end;
    }
    return numbers;
}

// Hands `node` to the ends of the edges in `table` (0 first end, 1 last end, 2 both) that have none.
void HandOut(std::vector<NodeGroup>& groups, const fw::InsertionOrderedMap<std::int32_t, int>& table,
             const PosNodePtr& node) {
    // Edges are matched by id, as ids and indices can differ once LinkGroup has erased an edge. An
    // end that already has a node keeps it, so the first junction made near an end wins.
    for (const auto& [id, which] : table) {
        for (NodeGroup& g : groups) {
            if (g.id != id) continue;
            if ((which == 0 || which == 2) && !g.firstPosKey) g.firstPosKey = node;
            if ((which == 1 || which == 2) && !g.endPosKey) g.endPosKey = node;
        }
    }
}

}  // namespace

std::int32_t PosNode::GetHashKey(Point p) {
    // Equal points must give equal bits, so negative zero, which the y flip makes out of 0,
    // becomes plain zero.
    const auto bits = [](float v) { return v == 0.0f ? 0u : std::bit_cast<std::uint32_t>(v); };
    // Unsigned, so an overflow wraps. The origin gives 8993 and not 0, which the stroke tracker
    // uses for no key.
    const std::uint32_t key = bits(p.y) + 23u * bits(p.x) + 8993u;
    return static_cast<std::int32_t>(key);
}

// Builds the edge's chain of interior nodes and hooks it to its two junctions. Needs both ends set
// and `allKey` complete. Call it once per edge: each call adds neighbour keys to the shared
// junction nodes, and the stuck and win tests read those.
PosNodeMap NodeGroup::GetPosNodes(const std::vector<std::int32_t>& allKey) {
    posKey.clear();
    const std::int32_t firstKey = firstPosKey->GetHashKey();
    const std::int32_t lastKey = endPosKey->GetHashKey();
    // Backwards, so an erase does not shift the indices still to come. Points that are a junction
    // of any edge go, which leaves posKey with interior points only.
    for (std::size_t i = nodesOnly.size(); i-- > 0;) {
        const std::int32_t key = PosNode::GetHashKey(nodesOnly[i]);
        if (key == firstKey || key == lastKey || std::find(allKey.begin(), allKey.end(), key) != allKey.end()) {
            nodesOnly.erase(nodesOnly.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    PosNodeMap map;
    for (std::size_t i = 0; i < nodesOnly.size(); ++i) {
        auto node = std::make_shared<PosNode>(nodesOnly[i]);
        if (i + 1 < nodesOnly.size()) node->connectNodesKey.push_back(PosNode::GetHashKey(nodesOnly[i + 1]));
        if (i > 0) node->connectNodesKey.push_back(PosNode::GetHashKey(nodesOnly[i - 1]));
        const std::int32_t key = node->GetHashKey();
        posKey.push_back(key);
        map.TryAdd(key, std::move(node));
    }
    if (map.Empty()) return map;
    // Read before the junctions join the map, while its first and last entries are still interior
    // points.
    const PosNodePtr firstInterior = map.Front().second;
    const PosNodePtr lastInterior = map.Back().second;
    firstInterior->connectNodesKey.push_back(firstKey);
    firstPosKey->connectNodesKey.push_back(firstInterior->GetHashKey());
    lastInterior->connectNodesKey.push_back(lastKey);
    endPosKey->connectNodesKey.push_back(lastInterior->GetHashKey());
    map.TryAdd(firstKey, firstPosKey);
    // A closed edge: its junction is already in the map and has both the first and the last
    // interior point as neighbours.
    if (lastKey == firstKey) {
        fw::Log::logRed("首尾相同", fw::LogFlag::Normal);
    } else {
        map.TryAdd(lastKey, endPosKey);
    }
    return map;
}

std::vector<std::string> SvgUtility::SplitPathData(std::string_view data) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Starts at 1 so that a leading letter does not cut off an empty piece, and runs up to size()
    // to flush the last one: M0 0L10 5Z gives M0 0, L10 5 and Z.
    for (std::size_t i = 1; i <= data.size(); ++i) {
        if (i == data.size() || IsLetter(data[i])) {
            pieces.emplace_back(Trim(data.substr(start, i - start)));
            start = i;
        }
    }
    return pieces;
}

// Both ends are included: 0 to 10 with count 3 gives 0, 5, 10. Count 1 would divide by zero, so it
// yields the start alone.
std::vector<Point> SvgUtility::GetInterpolationPoints(engine::Vector3 start, engine::Vector3 end, int count) {
    std::vector<Point> points;
    if (count <= 0) return points;
    points.reserve(static_cast<std::size_t>(count));
    const Point s = start.xy();
    const Point e = end.xy();
    for (int i = 0; i < count; ++i) {
        const float t = count == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(count - 1);
        points.push_back({s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t});
    }
    return points;
}

// Samples segments + 1 points, so 20 segments give 21, from p0 to p3. The weights a to d add up to
// 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
std::vector<Point> SvgUtility::CalculateBezierCurve(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                    engine::Vector3 p3, int segments) {
    std::vector<Point> points;
    if (segments <= 0) return points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float u = 1.0f - t;
        const float a = u * u * u;
        const float b = 3.0f * u * u * t;
        const float c = 3.0f * u * t * t;
        const float d = t * t * t;
        points.push_back({p0.x * a + p1.x * b + p2.x * c + p3.x * d, p0.y * a + p1.y * b + p2.y * c + p3.y * d});
    }
    return points;
}

Point SvgUtility::Lerp(Point a, Point b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

std::vector<NodeGroup> SvgUtility::ParsePathData(std::string_view svgData, int row) {
    return TryParsePathData(svgData, row).value_or(std::vector<NodeGroup>{});
}

std::optional<std::vector<NodeGroup>> SvgUtility::TryParsePathData(std::string_view svgData, int row) {
    std::vector<NodeGroup> groups;
    std::vector<Point> orphan;  // points drawn before the first M belong to no edge
    // The current list is an index into `groups` (or the orphan list), as `groups` may reallocate.
    std::optional<std::size_t> current;
    const auto points = [&]() -> std::vector<Point>& { return current ? groups[*current].nodes : orphan; };
    // Commands of each kind on the current edge, all 0 right after M. The first drawing command
    // therefore stays on the edge M opened; a later one finds another count above 0, or its own at
    // 2, and opens a new edge. M, L, L, H gives three edges.
    int runC = 0, runH = 0, runV = 0, runL = 0;
    std::int32_t nextId = 0;
    const auto startEdge = [&] {
        NodeGroup g;
        g.id = nextId++;
        groups.push_back(std::move(g));
        current = groups.size() - 1;
    };
    const auto fail = [&](std::string_view piece, std::string_view why) {
        engine::log::Error("Draw-in-one-line row {}: {} in \"{}\"; the level has no figure", row, why, piece);
        return std::nullopt;
    };
    const auto append = [&](const std::vector<Point>& more) {
        auto& list = points();
        list.insert(list.end(), more.begin(), more.end());
    };
    const auto last = [&]() -> Point { return points().empty() ? Point{} : points().back(); };

    char command = ' ';
    for (const std::string& piece : SplitPathData(svgData)) {
        if (piece.empty()) continue;
        std::string_view args = piece;
        if (IsLetter(piece.front())) {
            command = piece.front();
            args = Trim(args.substr(1));
        }
        const std::optional<std::vector<float>> numbers = ReadNumbers(args);
        if (!numbers) return fail(piece, "a number does not read");
        const std::vector<float>& n = *numbers;
        const auto need = [&](std::size_t count) { return n.size() >= count; };
        switch (command) {
            case ' ':
                break;
            case 'M':
                if (!need(2)) return fail(piece, "M needs 2 numbers");
                startEdge();
                points().push_back({n[0], -n[1]});
                runC = runH = runV = runL = 0;
                break;
            case 'L': {
                if (!need(2)) return fail(piece, "L needs 2 numbers");
                // Read before startEdge, which switches to a new, empty list; the new edge then
                // begins where the old one ended.
                const Point s = last();
                ++runL;
                if (runC > 0 || runH > 0 || runV > 0 || runL >= 2) {
                    startEdge();
                    runL = 1;
                    runC = runH = runV = 0;
                }
                append(GetInterpolationPoints(s, Point{n[0], -n[1]}, 30));
                break;
            }
            case 'H': {
                if (!need(1)) return fail(piece, "H needs 1 number");
                const Point s = last();
                ++runH;
                if (runC > 0 || runL > 0 || runV > 0 || runH >= 2) {
                    startEdge();
                    runH = 1;
                    runC = runL = runV = 0;
                }
                append(GetInterpolationPoints(s, Point{n[0], s.y}, 20));
                break;
            }
            case 'V': {
                if (!need(1)) return fail(piece, "V needs 1 number");
                const Point s = last();
                ++runV;
                if (runC > 0 || runH > 0 || runL > 0 || runV >= 2) {
                    startEdge();
                    runV = 1;
                    runC = runH = runL = 0;
                }
                append(GetInterpolationPoints(s, Point{s.x, -n[0]}, 20));
                break;
            }
            case 'C': {
                if (!need(6)) return fail(piece, "C needs 6 numbers");
                if (points().empty()) return fail(piece, "a curve has no start point");
                const Point s = last();
                ++runC;
                if (runH > 0 || runV > 0 || runL > 0 || runC >= 2) {
                    startEdge();
                    runC = 1;
                    runH = runV = runL = 0;
                }
                append(CalculateBezierCurve(s, Point{n[0], -n[1]}, Point{n[2], -n[3]}, Point{n[4], -n[5]}, 20));
                break;
            }
            // Adds no line back to the start: the path must draw its closing side itself, and
            // LinkGroup joins ends that are near.
            case 'Z':
                break;
            default:
                return fail(piece, "unknown command");
        }
    }
    LinkGroup(groups);
    return groups;
}

void SvgUtility::LinkGroup(std::vector<NodeGroup>& nodeGroups) {
    // Degenerate edges: ends at most 8 apart and too short or never reaching 8 from the start.
    std::vector<std::size_t> marked;
    for (std::size_t i = nodeGroups.size(); i-- > 0;) {
        const std::vector<Point>& nodes = nodeGroups[i].nodes;
        if (nodes.empty()) {
            marked.push_back(i);
            continue;
        }
        // Ends more than 8 apart make an open edge, which is kept. Otherwise it must be a real
        // loop, with a point 8 or more from its start; an M with nothing drawn after it has one
        // point and is dropped.
        if (Distance(nodes.front(), nodes.back()) > kNear) continue;
        const bool tiny = nodes.size() < 3 || std::all_of(nodes.begin(), nodes.end(), [&](Point p) {
                              return Distance(p, nodes.front()) < kNear;
                          });
        if (tiny) marked.push_back(i);
    }
    // The marked indices run from high to low, so each erase leaves the remaining ones valid. The
    // ids are not renumbered.
    for (std::size_t i : marked) nodeGroups.erase(nodeGroups.begin() + static_cast<std::ptrdiff_t>(i));

    // A point goes to the first edge that has it, so an interior key names one edge, which the
    // stroke tracker relies on. An edge that repeats an earlier one point for point is left with
    // none, and BuildFigure rejects it.
    std::unordered_set<std::int32_t> seen;
    for (NodeGroup& g : nodeGroups) {
        for (Point p : g.nodes) {
            if (seen.insert(PosNode::GetHashKey(p)).second) g.nodesOnly.push_back(p);
        }
    }

    // Settles both ends of edge e. tableF lists the other edges with an end near its start, tableH
    // those near its end, and a node made for e goes to the listed ends that have none. If e ends
    // at (100, 0) and another edge starts at (105, 3), both use the node at (100, 0).
    for (std::size_t e = 0; e < nodeGroups.size(); ++e) {
        const Point f = nodeGroups[e].nodes.front();
        const Point h = nodeGroups[e].nodes.back();
        fw::InsertionOrderedMap<std::int32_t, int> tableF;
        fw::InsertionOrderedMap<std::int32_t, int> tableH;
        for (std::size_t o = 0; o < nodeGroups.size(); ++o) {
            if (o == e) continue;
            const NodeGroup& g = nodeGroups[o];
            if (Near(g.nodes.front(), f)) tableF.TryAdd(g.id, 0);
            if (Near(g.nodes.back(), f)) {
                if (int* v = tableF.Find(g.id)) *v = 2;
                else tableF.Add(g.id, 1);
            }
            if (Near(g.nodes.back(), h)) tableH.TryAdd(g.id, 1);
            if (Near(g.nodes.front(), h)) {
                if (int* v = tableH.Find(g.id)) *v = 2;
                else tableH.Add(g.id, 0);
            }
        }
        if (!nodeGroups[e].firstPosKey) {
            auto node = std::make_shared<PosNode>(f);
            nodeGroups[e].firstPosKey = node;
            if (!IsOrigin(f)) HandOut(nodeGroups, tableF, node);
        }
        if (!nodeGroups[e].endPosKey) {
            // A closed edge has one node for both ends, so that the stroke comes back to the
            // junction it left.
            if (Near(f, h)) {
                nodeGroups[e].endPosKey = nodeGroups[e].firstPosKey;
            } else {
                auto node = std::make_shared<PosNode>(h);
                nodeGroups[e].endPosKey = node;
                if (!IsOrigin(h)) HandOut(nodeGroups, tableH, node);
            }
        }
    }
}

PosNodeMap SvgUtility::GetAllPosNode(std::vector<NodeGroup>& nodeGroup, std::vector<std::int32_t>& keyPos) {
    // All junction keys are collected before the first edge is built, since GetPosNodes removes
    // each of them from the interiors.
    for (const NodeGroup& g : nodeGroup) {
        for (const PosNodePtr& end : {g.firstPosKey, g.endPosKey}) {
            const std::int32_t key = end->GetHashKey();
            if (std::find(keyPos.begin(), keyPos.end(), key) == keyPos.end()) keyPos.push_back(key);
        }
    }
    PosNodeMap all;
    for (NodeGroup& g : nodeGroup) {
        for (auto& [key, node] : g.GetPosNodes(keyPos)) all.TryAdd(key, node);
    }
    return all;
}

std::optional<Figure> SvgUtility::BuildFigure(std::string_view svgData, int row) {
    std::optional<std::vector<NodeGroup>> groups = TryParsePathData(svgData, row);
    if (!groups) return std::nullopt;
    // An empty text gets here as well: it parses without an error into no edges.
    if (groups->empty()) {
        engine::log::Error("Draw-in-one-line row {}: the path has no edge; the level has no figure", row);
        return std::nullopt;
    }
    Figure figure;
    figure.groups = std::move(*groups);
    figure.allPos = GetAllPosNode(figure.groups, figure.keyPos);
    for (const NodeGroup& g : figure.groups) {
        // The stroke tracker reads posKey.front() of a loop and tells drawn edges by their
        // interior points, so each edge needs at least one.
        if (g.posKey.empty()) {
            engine::log::Error("Draw-in-one-line row {}: edge {} has no point between its junctions; the level has no figure",
                               row, g.id);
            return std::nullopt;
        }
    }
    return figure;
}

}  // namespace games::drawoneline
