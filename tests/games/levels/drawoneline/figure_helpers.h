#pragma once
// Shared by the draw-in-one-line tests: figures from path strings, and strokes scripted as finger
// positions in the path's own coordinates (y downwards).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "games/levels/drawoneline/stroke_tracker.h"
#include "games/levels/drawoneline/svg_utility.h"

namespace games::drawoneline::testing {

inline Figure MustBuild(std::string_view path) {
    std::optional<Figure> figure = SvgUtility::BuildFigure(path);
    EXPECT_TRUE(figure.has_value()) << path;
    return figure ? std::move(*figure) : Figure{};
}

// A point of the path text (y downwards) in the figure's space.
inline Point At(float x, float y) { return {x, -y}; }

// The number of edge ends at the junction within 0.01 of `p` (a sampled end can differ from its
// written point in the last bits), or -1 when there is none.
inline int Degree(const Figure& f, Point p) {
    for (std::int32_t key : f.keyPos) {
        const PosNode& node = *f.allPos.At(key);
        if (std::fabs(node.pos.x - p.x) < 0.01f && std::fabs(node.pos.y - p.y) < 0.01f) {
            return static_cast<int>(node.connectNodesKey.size());
        }
    }
    return -1;
}

// Moves the finger from `from` to `to` in steps of at most 2 units, `to` included.
inline StrokeTracker::Step Drag(StrokeTracker& t, Point from, Point to) {
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / 2.0f)));
    StrokeTracker::Step last = StrokeTracker::Step::Unchanged;
    for (int i = 1; i <= steps; ++i) {
        const float s = static_cast<float>(i) / static_cast<float>(steps);
        last = t.DrawLineEnd({from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s});
        if (last == StrokeTracker::Step::Stuck) return last;
    }
    return last;
}

// One stroke over every edge once (Hierholzer's walk on the junctions, from an odd one when there
// is one), as finger positions on each edge's samples in travel order.
inline std::vector<Point> EulerFingerPath(const Figure& f) {
    std::map<std::int32_t, std::vector<std::size_t>> incident;
    for (std::size_t i = 0; i < f.groups.size(); ++i) {
        incident[f.groups[i].firstPosKey->GetHashKey()].push_back(i);
        if (!f.groups[i].IsClosed()) incident[f.groups[i].endPosKey->GetHashKey()].push_back(i);
        else incident[f.groups[i].firstPosKey->GetHashKey()].push_back(i);
    }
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
        if (edges.empty()) {
            walk.push_back(stack.back());
            stack.pop_back();
            continue;
        }
        const std::size_t e = edges.back();
        used[e] = true;
        const NodeGroup& g = f.groups[e];
        const std::int32_t other =
            g.firstPosKey->GetHashKey() == at ? g.endPosKey->GetHashKey() : g.firstPosKey->GetHashKey();
        stack.push_back({other, static_cast<long>(e)});
    }
    std::reverse(walk.begin(), walk.end());
    std::vector<Point> path{f.allPos.At(start)->pos};
    for (std::size_t i = 1; i < walk.size(); ++i) {
        const NodeGroup& g = f.groups[static_cast<std::size_t>(walk[i].second)];
        const bool forwards = g.firstPosKey->GetHashKey() == walk[i - 1].first;
        std::vector<Point> samples{g.firstPosKey->pos};
        for (std::int32_t k : g.posKey) samples.push_back(f.allPos.At(k)->pos);
        samples.push_back(g.endPosKey->pos);
        if (!forwards) std::reverse(samples.begin(), samples.end());
        path.insert(path.end(), samples.begin() + 1, samples.end());
    }
    return path;
}

// Presses at the path's first point and drags through the rest; the last step's result.
inline StrokeTracker::Step Play(StrokeTracker& t, const std::vector<Point>& path) {
    EXPECT_TRUE(t.DrawLineStart(path.front()));
    StrokeTracker::Step last = StrokeTracker::Step::Unchanged;
    for (std::size_t i = 1; i < path.size(); ++i) {
        last = Drag(t, path[i - 1], path[i]);
        if (last == StrokeTracker::Step::Stuck) break;
    }
    return last;
}

}  // namespace games::drawoneline::testing
