#include "tools/twodots/level_generator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <queue>

namespace tools {
namespace {

using engine::Vector2;
using games::twodots::TwodotsBoard;

// The routing lattice: nodes 10 units apart from -490 to 490 on both axes.
constexpr int kSide = 99;
constexpr float kPitch = 10;
constexpr float kFirst = -490;
// A lattice node keeps this much more than the clearances asked, so every lattice step (at most
// 7.1 units from one of its ends) keeps 2 more; the straightened routes keep 2 more too.
constexpr double kLatticeMargin = 10;
constexpr double kStraightMargin = 2;
// Dots are placed with room to spare: further from the outline and from each other than the
// checker asks, and a pair's two dots well apart.
constexpr double kPlacedOutlineClearance = 75;
constexpr double kPlacedSpacing = 110;
constexpr double kPairApart = 250;
constexpr double kPairFurthest = 450;
constexpr double kLongestRoute = 860;

Vector2 NodePoint(int i) { return {kFirst + kPitch * static_cast<float>(i % kSide), kFirst + kPitch * static_cast<float>(i / kSide)}; }
int NodeOf(Vector2 p) {
    const int col = static_cast<int>(std::lround((p.x - kFirst) / kPitch)), row = static_cast<int>(std::lround((p.y - kFirst) / kPitch));
    return row * kSide + col;
}

// Corners at rising angles round the centre (so the outline is simple), each step of angle
// within a fifth of its even share, at most 470 from the centre.
std::vector<Vector2> DrawOutline(int colors, TwodotsRandom& random) {
    const int corners = random.Between(colors >= 7 ? 6 : 4, colors >= 5 ? 10 : 8);
    const int nearest = colors >= 7 ? 400 : colors >= 5 ? 350 : 300;
    const double turn = random.Below(360) * std::numbers::pi / 180;
    std::vector<Vector2> outline;
    for (int k = 0; k < corners; ++k) {
        const double angle = turn + 2 * std::numbers::pi * (k + (random.Below(41) - 20) / 100.0) / corners;
        // Some corners of a larger outline are pulled in, making it concave.
        const bool notch = corners >= 6 && random.Below(4) == 0;
        const double r = notch ? random.Between(nearest - 160, nearest - 60) : random.Between(nearest, 470);
        outline.emplace_back(static_cast<float>(std::round(r * std::cos(angle))), static_cast<float>(std::round(r * std::sin(angle))));
    }
    return outline;
}

struct Obstacles {
    const std::vector<Vector2>& outline;
    std::vector<Vector2> dots;  // the centres of the dots placed so far (not the pair being routed)
    const std::vector<TwodotsRoute>& routes;
};

bool SegmentClear(Vector2 a, Vector2 b, const Obstacles& o, double margin) {
    for (std::size_t e = 0; e < o.outline.size(); ++e) {
        if (SegmentDistance(a, b, o.outline[e], o.outline[(e + 1) % o.outline.size()]) < kRouteClearance + margin) return false;
    }
    for (const Vector2& dot : o.dots) {
        if (PointSegmentDistance(dot, a, b) < TwodotsBoard::kDefaultRadius + kRouteClearance + margin) return false;
    }
    for (const TwodotsRoute& route : o.routes) {
        for (std::size_t i = 0; i + 1 < route.points.size(); ++i) {
            if (SegmentDistance(a, b, route.points[i], route.points[i + 1]) < kRouteClearance + margin) return false;
        }
    }
    return true;
}

// The shortest lattice path from a to b over free nodes (8 neighbours), or nothing.
std::optional<std::vector<Vector2>> LatticePath(Vector2 a, Vector2 b, const std::vector<bool>& free) {
    const int start = NodeOf(a), goal = NodeOf(b);
    std::vector<double> cost(free.size(), INFINITY);
    std::vector<int> from(free.size(), -1);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    auto estimate = [&](int n) { return static_cast<double>(Vector2::Distance(NodePoint(n), b)); };
    cost[static_cast<std::size_t>(start)] = 0;
    open.push({estimate(start), start});
    while (!open.empty()) {
        const auto [f, n] = open.top();
        open.pop();
        if (n == goal) break;
        const double here = cost[static_cast<std::size_t>(n)];
        if (f > here + estimate(n) + 1e-9) continue;
        const int row = n / kSide, col = n % kSide;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if ((dr == 0 && dc == 0) || row + dr < 0 || row + dr >= kSide || col + dc < 0 || col + dc >= kSide) continue;
                const int m = (row + dr) * kSide + col + dc;
                if (!free[static_cast<std::size_t>(m)]) continue;
                const double next = here + ((dr != 0 && dc != 0) ? std::numbers::sqrt2 : 1.0) * kPitch;
                if (next < cost[static_cast<std::size_t>(m)]) {
                    cost[static_cast<std::size_t>(m)] = next;
                    from[static_cast<std::size_t>(m)] = n;
                    open.push({next + estimate(m), m});
                }
            }
        }
    }
    if (from[static_cast<std::size_t>(goal)] < 0) return std::nullopt;
    std::vector<Vector2> path;
    for (int n = goal; n >= 0; n = from[static_cast<std::size_t>(n)]) path.push_back(NodePoint(n));
    std::reverse(path.begin(), path.end());
    path.front() = a;
    path.back() = b;
    return path;
}

// The path with as few corners as keep every straight piece clear (greedy: from each corner, the
// furthest one still in clear sight).
std::vector<Vector2> Straighten(const std::vector<Vector2>& path, const Obstacles& o) {
    std::vector<Vector2> out{path.front()};
    std::size_t i = 0;
    while (i + 1 < path.size()) {
        std::size_t j = path.size() - 1;
        while (j > i + 1 && !SegmentClear(path[i], path[j], o, kStraightMargin)) --j;
        out.push_back(path[j]);
        i = j;
    }
    return out;
}

}  // namespace

std::uint32_t TwodotsRandom::Next() {
    // splitmix64
    std::uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

std::optional<TwodotsGenerated> GenerateTwodotsLevel(int colors, TwodotsRandom& random) {
    TwodotsGenerated out;
    const std::vector<Vector2> outline = DrawOutline(colors, random);
    for (const Vector2& corner : outline) out.level.towDotBoardData.boardPos.push_back({corner.x, corner.y});
    // The outline alone (no dots yet, so no colour ids asked for): a simple polygon.
    if (!CheckTwodotsLevel("", out.level, {hub::GameDifficulty::None, 0, 0}).empty()) return std::nullopt;
    // Lattice nodes a route may pass: clear of the outline, of the routes so far (routeNear) and
    // of the dots placed (dotsNear counts the dots whose reach a node lies in).
    constexpr int kNodes = kSide * kSide;
    const double dotReach = TwodotsBoard::kDefaultRadius + kRouteClearance + kLatticeMargin;
    const double routeReach = kRouteClearance + kLatticeMargin;
    std::vector<bool> inside(kNodes), routeNear(kNodes);
    std::vector<int> dotsNear(kNodes);
    for (int n = 0; n < kNodes; ++n) {
        const Vector2 p = NodePoint(n);
        inside[static_cast<std::size_t>(n)] = InsideOutline(p, outline) && OutlineDistance(p, outline) >= routeReach;
    }
    // Every node within `reach` of segment a-b.
    auto forNear = [&](Vector2 a, Vector2 b, double reach, auto&& visit) {
        const int c0 = std::max(0, static_cast<int>(std::floor((std::min(a.x, b.x) - reach - kFirst) / kPitch)));
        const int c1 = std::min(kSide - 1, static_cast<int>(std::ceil((std::max(a.x, b.x) + reach - kFirst) / kPitch)));
        const int r0 = std::max(0, static_cast<int>(std::floor((std::min(a.y, b.y) - reach - kFirst) / kPitch)));
        const int r1 = std::min(kSide - 1, static_cast<int>(std::ceil((std::max(a.y, b.y) + reach - kFirst) / kPitch)));
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                if (PointSegmentDistance(NodePoint(r * kSide + c), a, b) < reach) visit(static_cast<std::size_t>(r * kSide + c));
            }
        }
    };
    std::vector<Vector2> dots;
    auto fits = [&](Vector2 d) {
        if (std::fabs(d.x) > -kFirst || std::fabs(d.y) > -kFirst) return false;
        if (!InsideOutline(d, outline) || OutlineDistance(d, outline) < kPlacedOutlineClearance) return false;
        if (!std::all_of(dots.begin(), dots.end(), [&](Vector2 other) { return Vector2::Distance(d, other) >= kPlacedSpacing; })) return false;
        for (const TwodotsRoute& route : out.routes) {
            for (std::size_t i = 0; i + 1 < route.points.size(); ++i) {
                if (PointSegmentDistance(d, route.points[i], route.points[i + 1]) < dotReach) return false;
            }
        }
        return true;
    };
    // Pair by pair: one dot anywhere there is room, its partner kPairApart to kPairFurthest away in
    // any direction, both clear of the routes so far; then its route, clear of everything placed.
    double length = 0, straight = 0;
    for (int c = 0; c < colors; ++c) {
        std::optional<TwodotsRoute> route;
        for (int attempt = 0; attempt < 20 && !route; ++attempt) {
            std::optional<Vector2> p, q;
            for (int tries = 0; tries < 200 && !p; ++tries) {
                if (const Vector2 d = NodePoint(random.Below(kNodes)); fits(d)) p = d;
            }
            for (int tries = 0; p && tries < 200 && !q; ++tries) {
                const double angle = random.Below(3600) * std::numbers::pi / 1800;
                const double r = random.Between(static_cast<int>(kPairApart), static_cast<int>(kPairFurthest));
                const Vector2 d(static_cast<float>(std::round((p->x + r * std::cos(angle)) / kPitch) * kPitch),
                                static_cast<float>(std::round((p->y + r * std::sin(angle)) / kPitch) * kPitch));
                if (fits(d)) q = d;
            }
            if (!q) continue;
            Obstacles o{outline, dots, out.routes};
            std::vector<bool> free(kNodes);
            for (std::size_t n = 0; n < free.size(); ++n) free[n] = inside[n] && !routeNear[n] && dotsNear[n] == 0;
            const auto path = LatticePath(*p, *q, free);
            if (!path) continue;
            TwodotsRoute found{c, Straighten(*path, o)};
            if (RouteLength(found.points) > kLongestRoute) continue;
            route = std::move(found);
        }
        if (!route) return std::nullopt;
        const Vector2 a = route->points.front(), b = route->points.back();
        for (const Vector2 d : {a, b}) {
            dots.push_back(d);
            out.level.towDotNodeDatas.push_back({c, {d.x, d.y}});
            forNear(d, d, dotReach, [&](std::size_t n) { ++dotsNear[n]; });
        }
        for (std::size_t i = 0; i + 1 < route->points.size(); ++i) {
            forNear(route->points[i], route->points[i + 1], routeReach, [&](std::size_t n) { routeNear[n] = true; });
        }
        length += RouteLength(route->points);
        straight += Vector2::Distance(a, b);
        out.routes.push_back(std::move(*route));
    }
    const TwodotsRange any{hub::GameDifficulty::None, colors, colors};
    if (!CheckTwodotsLevel("", out.level, any).empty() || !CheckTwodotsRoutes("", out.level, out.routes).empty()) return std::nullopt;
    out.detour = length / straight;
    return out;
}

}  // namespace tools
