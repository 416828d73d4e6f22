#pragma once
// Draw-in-one-line figures: a level's path string (M, L, H, V, C and Z commands with absolute
// coordinates) sampled into edges, and the graph of points on which the player's stroke moves.
//
// Points live in the drawing rectangle's local space with y upwards: every y read is negated.
// An edge (NodeGroup) is one drawing command's polyline; its two ends are junctions (PosNode
// objects shared by the edges that meet there), its other points are interior nodes. Two points
// are the same position exactly when their keys (GetHashKey) are equal. All arithmetic is single
// precision in the order written here, so figures come out bit for bit the same on every build.
//
// Free of the engine's scene: the board, tests and tools share these classes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "framework/util/insertion_ordered_map.h"

namespace games::drawoneline {

using Point = engine::Vector2;

class PosNode {
public:
    explicit PosNode(Point p) : pos(p) {}

    Point pos;
    std::vector<std::int32_t> connectNodesKey;  // neighbours along the figure

    std::int32_t GetHashKey() const { return GetHashKey(pos); }
    // B(y) + 23 * B(x) + 8993 with 32-bit wrap-around, B(v) the float's bit pattern (+0 and -0: 0).
    static std::int32_t GetHashKey(Point p);
};

using PosNodePtr = std::shared_ptr<PosNode>;
using PosNodeMap = fw::InsertionOrderedMap<std::int32_t, PosNodePtr>;

class NodeGroup {
public:
    std::int32_t id = 0;
    std::vector<Point> nodes;             // the sampled points in drawing order
    std::vector<Point> nodesOnly;         // points first seen in this edge; then its interior points
    std::vector<std::int32_t> posKey;     // interior keys from the first end to the last
    PosNodePtr firstPosKey;               // junction at the first end
    PosNodePtr endPosKey;                 // junction at the last end (the same node when closed)

    bool IsClosed() const { return firstPosKey && firstPosKey == endPosKey; }
    // This edge's nodes by key: its interior points linked in a chain, then its junctions.
    PosNodeMap GetPosNodes(const std::vector<std::int32_t>& allKey);
};

// The parsed figure a board plays on.
struct Figure {
    std::vector<NodeGroup> groups;
    PosNodeMap allPos;
    std::vector<std::int32_t> keyPos;  // junction keys
};

class SvgUtility {
public:
    SvgUtility() = delete;

    // Splits, samples and links the path string. A malformed string (a command short of numbers,
    // a number that does not read, a curve before any point, an unknown letter) gives no edges
    // and one logged error naming `row`.
    static std::vector<NodeGroup> ParsePathData(std::string_view svgData, int row = -1);
    // The same, telling a malformed string (none) from one that holds no edge (an empty list).
    static std::optional<std::vector<NodeGroup>> TryParsePathData(std::string_view svgData, int row = -1);
    // The command pieces: cut before every letter after the first character, each trimmed.
    static std::vector<std::string> SplitPathData(std::string_view data);
    static std::vector<Point> GetInterpolationPoints(engine::Vector3 start, engine::Vector3 end, int count);
    static std::vector<Point> CalculateBezierCurve(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                   engine::Vector3 p3, int segments);
    // Drops degenerate edges and gives every edge end its junction.
    static void LinkGroup(std::vector<NodeGroup>& nodeGroups);
    // Appends the junction keys to `keyPos` and builds the graph of every node by key.
    static PosNodeMap GetAllPosNode(std::vector<NodeGroup>& nodeGroup, std::vector<std::int32_t>& keyPos);
    static Point Lerp(Point a, Point b, float t);

    // Parse and graph in one: none (with one logged error naming `row`) for a malformed string,
    // no edge at all, or an edge left without an interior point.
    static std::optional<Figure> BuildFigure(std::string_view svgData, int row = -1);
};

}  // namespace games::drawoneline
