/*
 * Checks two-dots levels and their solution routes, collecting readable fault lines instead of
 * stopping at the first bad level. For each level file the text is parsed by the game's own
 * reader, then its colour ids, outline and dots are checked, and only a level without faults goes
 * on to have its routes measured. Routes that pass the measurements are then drawn on one game
 * board, in order, and must win it. The geometry helpers take float points but compute in double.
 * Later stages rely on earlier ones, so their order matters.
 */
#include "tools/twodots/level_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace tools {
namespace {

using engine::Vector2;
using games::twodots::TwodotsBoard;
using games::twodots::TwodotsLevelData;

// Rounds for display only, while the checks compare the full value. A distance of 59.96 therefore
// reads as "60.0 ..., under 60" and is still a true fault.
std::string Units(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A limit as written in the rules: 30, 900.
std::string Limit(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string PointText(Vector2 p) { return "(" + Units(p.x) + ", " + Units(p.y) + ")"; }

// The sign tells on which side of the line o-a the point b lies, and 0 means the three are
// collinear. For o (0, 0), a (10, 0), b (5, 3) it is 10 * 3 - 0 * 5 = 30. Coordinates are widened
// before subtracting, so no float rounding enters the differences.
double Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) - (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Whether c lies on segment a-b (its ends included), given that the three are collinear.
bool Within(Vector2 a, Vector2 b, Vector2 c) {
    // This is only a bounding box test, which is why the caller must have found a zero Cross
    // first: a point off a slanted segment can still lie in its box.
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y && c.y <= std::max(a.y, b.y);
}

// Whether segments a-b and c-d share a point (touching included).
bool Meet(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // A proper crossing needs the ends of each segment strictly on opposite sides of the other. A
    // zero on either side drops through to the touching cases below.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // Some end lies on the other segment. This also catches collinear segments that overlap, where
    // all four products are 0 and the first test can't succeed.
    return (d1 == 0 && Within(c, d, a)) || (d2 == 0 && Within(c, d, b)) || (d3 == 0 && Within(a, b, c)) || (d4 == 0 && Within(a, b, d));
}

// Corners stay in file order and the first isn't repeated at the end, so users of the outline
// close it themselves by wrapping the index.
std::vector<Vector2> OutlineOf(const TwodotsLevelData& level) {
    std::vector<Vector2> outline;
    for (const auto& corner : level.towDotBoardData.boardPos) outline.push_back(corner.Point());
    return outline;
}

// The faults of the outline as a polygon: corners off the grid area, corners that coincide, edges
// that fold back onto their neighbour or meet an edge that is not their neighbour.
void CheckOutline(const std::string& name, const std::vector<Vector2>& outline, std::vector<std::string>& faults) {
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A corner off the grid doesn't end the scan; one exactly on the limit of 500 is accepted.
        if (std::fabs(outline[i].x) > kGridHalfSize || std::fabs(outline[i].y) > kGridHalfSize) {
            faults.push_back(name + ": outline corner " + std::to_string(i) + " " + PointText(outline[i]) + " lies outside the grid area");
        }
        for (std::size_t j = i + 1; j < n; ++j) {
            // Coinciding corners end the check, because the edge tests below tell neighbours from
            // other edges by index and count on their ends being distinct.
            if (outline[i] == outline[j]) {
                faults.push_back(name + ": outline corners " + std::to_string(i) + " and " + std::to_string(j) + " coincide");
                return;
            }
        }
    }
    // Edge i runs from corner i to the next, the last one back to corner 0. Starting j after i
    // visits each pair of edges once.
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % n];
        for (std::size_t j = i + 1; j < n; ++j) {
            const Vector2 c = outline[j], d = outline[(j + 1) % n];
            bool crossing = false;
            // Neighbouring edges share corner b (the same as c), so Meet would be true for every
            // sound outline. Only the far ends are tested: with a (0, 0) and b (10, 0), d (4, 0)
            // folds back and is a fault, while d (20, 0) merely runs straight on.
            if (j == i + 1) {
                crossing = Cross(a, b, d) == 0 && Within(a, b, d);  // d folds back onto a-b
                crossing = crossing || (Cross(c, d, a) == 0 && Within(c, d, a));
            } else if ((j + 1) % n == i) {
                // The closing edge and edge 0 share corner a (the same as d), so here the far ends
                // are b and c.
                crossing = (Cross(a, b, c) == 0 && Within(a, b, c)) || (Cross(c, d, b) == 0 && Within(c, d, b));
            } else {
                crossing = Meet(a, b, c, d);
            }
            if (crossing) {
                faults.push_back(name + ": the outline crosses itself (edges " + std::to_string(i) + " and " + std::to_string(j) + ")");
                return;
            }
        }
    }
}

}  // namespace

// Projects p on the line a-b and clamps the position t to the segment. For a (0, 0), b (10, 0), p
// (13, 4), t is 1.3, clamped to 1, and the distance is hypot(3, 4) = 5. A segment of zero length
// takes t = 0, which avoids the division and gives the distance to a.
double PointSegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const double abx = static_cast<double>(b.x) - a.x, aby = static_cast<double>(b.y) - a.y;
    const double apx = static_cast<double>(p.x) - a.x, apy = static_cast<double>(p.y) - a.y;
    const double length2 = abx * abx + aby * aby;
    const double t = length2 > 0 ? std::clamp((apx * abx + apy * aby) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(apx - t * abx, apy - t * aby);
}

// Segments that don't meet are closest at an end of one of them, so four point distances suffice.
// Meet has to come first: two segments crossing at their middles, each 20 long and at right
// angles, would otherwise come out as 10 apart.
double SegmentDistance(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    if (Meet(a, b, c, d)) return 0;
    return std::min({PointSegmentDistance(a, c, d), PointSegmentDistance(b, c, d), PointSegmentDistance(c, a, b), PointSegmentDistance(d, a, b)});
}

// Both lines are open, with no closing segment. If either has fewer than two points the result
// stays infinite, so a "closer than" test against it never fires.
double PolylineDistance(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    double best = INFINITY;
    for (std::size_t i = 0; i + 1 < a.size(); ++i) {
        for (std::size_t j = 0; j + 1 < b.size(); ++j) best = std::min(best, SegmentDistance(a[i], a[i + 1], b[j], b[j + 1]));
    }
    return best;
}

// The distance has no sign: a point just outside the outline gets the same value as one just
// inside, so the side must come from InsideOutline. An empty outline gives infinity.
double OutlineDistance(Vector2 p, const std::vector<Vector2>& outline) {
    double best = INFINITY;
    for (std::size_t i = 0; i < outline.size(); ++i) best = std::min(best, PointSegmentDistance(p, outline[i], outline[(i + 1) % outline.size()]));
    return best;
}

bool InsideOutline(Vector2 p, const std::vector<Vector2>& outline) {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vector2 a = outline[i], b = outline[j];
        // Counts the edges crossed by a ray from p towards greater x; an odd count means inside.
        // In a square from (0, 0) to (10, 10), p (5, 5) crosses only the edge at x = 10. The
        // uneven comparison of the two y values counts a corner level with p consistently and
        // skips horizontal edges, so the division below never has a zero divisor.
        if ((a.y > p.y) != (b.y > p.y) &&
            p.x < (static_cast<double>(b.x) - a.x) * (static_cast<double>(p.y) - a.y) / (static_cast<double>(b.y) - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

double RouteLength(const std::vector<Vector2>& route) {
    double length = 0;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) length += std::hypot(static_cast<double>(route[i + 1].x) - route[i].x, static_cast<double>(route[i + 1].y) - route[i].y);
    return length;
}

// Routes of one level are appended in the order of their lines, and that order matters because
// CheckTwodotsRoutes draws them in it.
TwodotsRoutes ParseTwodotsRoutes(std::string_view text) {
    TwodotsRoutes routes;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name;
        TwodotsRoute route;
        // A line without a name and a whole-number colour id is passed over silently.
        if (!(words >> name >> route.colorId)) continue;
        for (std::string point; words >> point;) {
            // A word without a comma ends the line's points, but the route is kept with the points
            // read so far.
            const std::size_t comma = point.find(',');
            if (comma == std::string::npos) break;
            route.points.emplace_back(std::stof(point.substr(0, comma)), std::stof(point.substr(comma + 1)));
        }
        routes[name].push_back(std::move(route));
    }
    return routes;
}

// Yields one line that ParseTwodotsRoutes can read back, without a line break, so the caller adds
// it. The name must hold no white space, since the parser splits on it. Coordinates print with the
// stream's default six significant digits, so 123.4567 would become 123.457.
std::string WriteTwodotsRoute(const std::string& name, const TwodotsRoute& route) {
    std::ostringstream out;
    out << name << ' ' << route.colorId;
    for (const Vector2& p : route.points) out << ' ' << p.x << ',' << p.y;
    return out.str();
}

std::vector<std::string> CheckTwodotsLevel(const std::string& name, const TwodotsLevelData& level, const TwodotsRange& range) {
    std::vector<std::string> faults;
    std::map<int, int> dots;
    // Keyed by colour id, so the number of entries is the number of distinct colours and the
    // faults below come out in rising id order. A level without dots passes a range of 0 to 0,
    // which the generator uses to test an outline alone.
    for (const auto& dot : level.towDotNodeDatas) ++dots[dot.colorId];
    const int colors = static_cast<int>(dots.size());
    if (colors < range.minColors || colors > range.maxColors) {
        faults.push_back(name + ": " + std::to_string(colors) + " colour ids, outside " + std::to_string(range.minColors) + " to " +
                         std::to_string(range.maxColors));
    }
    for (const auto& [colorId, count] : dots) {
        if (colorId < 0 || colorId >= games::twodots::kMaxColorIds) {
            faults.push_back(name + ": colour id " + std::to_string(colorId) + " lies outside 0 to " + std::to_string(games::twodots::kMaxColorIds - 1) +
                             " (the palette's colours)");
        }
        if (count != 2) faults.push_back(name + ": colour id " + std::to_string(colorId) + " has " + std::to_string(count) + " dots, not 2");
    }
    const std::vector<Vector2> outline = OutlineOf(level);
    // Without a polygon the dot checks have nothing to measure against, so the faults found so far
    // are returned at once.
    if (outline.size() < 3) {
        faults.push_back(name + ": the outline has " + std::to_string(outline.size()) + " corners, fewer than 3");
        return faults;
    }
    // CheckOutline returns nothing, so a grown fault list is how its verdict is read.
    const std::size_t outlineFaults = faults.size();
    CheckOutline(name, outline, faults);
    const bool simple = faults.size() == outlineFaults;
    const auto& nodes = level.towDotNodeDatas;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Vector2 p = nodes[i].pos.Point();
        // The inside test means little for an outline that crosses itself, so it is skipped then,
        // while the clearance below is still measured. A dot found outside gets this one fault and
        // no second one about clearance.
        if (simple && !InsideOutline(p, outline)) {
            faults.push_back(name + ": dot " + std::to_string(i) + " " + PointText(p) + " lies outside the outline");
        } else if (const double d = OutlineDistance(p, outline); d < kDotOutlineClearance) {
            faults.push_back(name + ": dot " + std::to_string(i) + " is " + Units(d) + " from the outline, under " + Limit(kDotOutlineClearance));
        }
        for (std::size_t j = i + 1; j < nodes.size(); ++j) {
            const double d = Vector2::Distance(p, nodes[j].pos.Point());
            if (d < kDotSpacing) {
                faults.push_back(name + ": dots " + std::to_string(i) + " and " + std::to_string(j) + " are " + Units(d) + " apart, under " +
                                 Limit(kDotSpacing));
            }
        }
    }
    return faults;
}

std::vector<std::string> CheckTwodotsLevelText(const std::string& name, std::string_view text, const TwodotsRange& range) {
    const engine::Result<TwodotsLevelData> level = games::twodots::ParseTwodotsLevelData(text);
    // Text the game can't read gives this single fault, carrying the parser's own message.
    if (!level) return {name + ": the game refuses it: " + level.Error()};
    return CheckTwodotsLevel(name, level.Value(), range);
}

int DrawTwodotsRoute(TwodotsBoard& board, const TwodotsRoute& route, std::string* failure) {
    // Every failing exit passes through here, so that the unfinished line is cancelled before the
    // board is used for the next route.
    auto fail = [&](const std::string& why) {
        if (failure) *failure = why;
        board.CancelLine();
        return -1;
    };
    if (route.points.size() < 2) return fail("it has fewer than two points");
    const TwodotsBoard::Outcome press = board.Press(route.points.front());
    // The colour is compared too, because a press might start a line from a dot of another colour.
    if (press.step != TwodotsBoard::Step::Started || press.colorId != route.colorId) return fail("the press on its first point starts no line of its colour");
    for (std::size_t k = 1; k < route.points.size(); ++k) {
        const Vector2 a = route.points[k - 1], b = route.points[k];
        const float length = Vector2::Distance(a, b);
        // Rounding up keeps the drags at most kDragStep apart: a piece 5 long takes ceil(2.5) = 3
        // steps of about 1.67. At least one step is made even for two equal points, which also
        // keeps the divisor below from being 0.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / kDragStep)));
        for (int i = 1; i <= steps; ++i) {
            const TwodotsBoard::Outcome o = board.Drag(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
            if (o.step == TwodotsBoard::Step::Failed) return fail("the line fails at " + PointText(o.point));
            // The line can finish before the route's last point, and the rest is then not drawn.
            // The count relies on the line just finished being the last in the board's list.
            if (o.step == TwodotsBoard::Step::Finished) return static_cast<int>(board.Lines().Back().second.size());
        }
    }
    // Getting here means no drag finished the line. The outcome of the release isn't looked at, so
    // the route counts as failed whatever it does.
    board.Release(route.points.back());
    return fail("the line never reaches its other dot");
}

std::vector<std::string> CheckTwodotsRoutes(const std::string& name, const TwodotsLevelData& level, const std::vector<TwodotsRoute>& routes, int* longest) {
    std::vector<std::string> faults;
    const std::vector<Vector2> outline = OutlineOf(level);
    const auto& nodes = level.towDotNodeDatas;
    std::map<int, int> routed;
    for (const TwodotsRoute& route : routes) {
        const std::string what = name + ": the route of colour id " + std::to_string(route.colorId);
        // Testing for exactly 2 reports a repeated colour once, however many more routes it has.
        if (++routed[route.colorId] == 2) faults.push_back(what + " is given twice");
        std::vector<Vector2> own;
        for (const auto& dot : nodes) {
            if (dot.colorId == route.colorId) own.push_back(dot.pos.Point());
        }
        if (own.size() != 2) {
            faults.push_back(what + " joins no pair of the level");
            continue;
        }
        // Either direction is accepted. The size test stands first because front and back need a
        // point to exist.
        if (route.points.size() < 2 ||
            !((route.points.front() == own[0] && route.points.back() == own[1]) || (route.points.front() == own[1] && route.points.back() == own[0]))) {
            faults.push_back(what + " does not run from one of its dots' centres to the other's");
            continue;
        }
        if (const double length = RouteLength(route.points); length >= kMaxRouteLength) {
            faults.push_back(what + " is " + Units(length) + " long, not under " + Limit(kMaxRouteLength));
        }
        // The minimum is taken over all pieces and edges, so a route too near the outline in
        // several places gives one fault with its closest distance.
        double nearOutline = INFINITY;
        for (std::size_t i = 0; i + 1 < route.points.size(); ++i) {
            for (std::size_t e = 0; e < outline.size(); ++e) {
                nearOutline = std::min(nearOutline, SegmentDistance(route.points[i], route.points[i + 1], outline[e], outline[(e + 1) % outline.size()]));
            }
        }
        if (nearOutline < kRouteClearance) faults.push_back(what + " comes " + Units(nearOutline) + " from the outline, under " + Limit(kRouteClearance));
        for (std::size_t d = 0; d < nodes.size(); ++d) {
            // The route's own dots are left out, since it starts and ends at their centres.
            if (nodes[d].colorId == route.colorId) continue;
            double nearDot = INFINITY;
            for (std::size_t i = 0; i + 1 < route.points.size(); ++i) {
                nearDot = std::min(nearDot, PointSegmentDistance(nodes[d].pos.Point(), route.points[i], route.points[i + 1]));
            }
            // Turns the distance from the centre into one from the rim; it goes negative when the
            // route passes through the dot.
            nearDot -= TwodotsBoard::kDefaultRadius;
            if (nearDot < kRouteClearance) {
                faults.push_back(what + " comes " + Units(nearDot) + " from the rim of dot " + std::to_string(d) + ", under " + Limit(kRouteClearance));
            }
        }
    }
    for (std::size_t i = 0; i < routes.size(); ++i) {
        for (std::size_t j = i + 1; j < routes.size(); ++j) {
            // Two routes of one colour were already reported as given twice, and as they join the
            // same dots they would only add noise here.
            if (routes[i].colorId == routes[j].colorId) continue;
            const double d = PolylineDistance(routes[i].points, routes[j].points);
            if (d < kRouteClearance) {
                faults.push_back(name + ": the routes of colour ids " + std::to_string(routes[i].colorId) + " and " + std::to_string(routes[j].colorId) +
                                 " come " + Units(d) + " apart, under " + Limit(kRouteClearance));
            }
        }
    }
    std::map<int, int> dots;
    for (const auto& dot : nodes) ++dots[dot.colorId];
    for (const auto& [colorId, count] : dots) {
        // A route rejected above was still counted in `routed`, so its colour isn't reported a
        // second time as having none.
        if (!routed.count(colorId)) faults.push_back(name + ": no route for colour id " + std::to_string(colorId));
    }
    // Drawing is tried only for routes that passed every measurement, so a failure below comes
    // from the game's line rules rather than from a fault already listed.
    if (!faults.empty()) return faults;
    // One board serves all routes, so each is drawn with the finished lines of the earlier ones in
    // place.
    TwodotsBoard board(level);
    for (const TwodotsRoute& route : routes) {
        std::string failure;
        // `longest` is only ever raised, not reset, which lets CheckTwodotsLevels pass the same
        // counter for all levels of a difficulty.
        const int points = DrawTwodotsRoute(board, route, &failure);
        const std::string what = name + ": the route of colour id " + std::to_string(route.colorId);
        if (points < 0) {
            faults.push_back(what + ", drawn: " + failure);
        } else if (points >= static_cast<int>(TwodotsBoard::kMaxLinePoints)) {
            faults.push_back(what + ", drawn, holds " + std::to_string(points) + " points, not under " + std::to_string(TwodotsBoard::kMaxLinePoints));
        } else if (longest) {
            *longest = std::max(*longest, points);
        }
    }
    // Asked only when every line was drawn, since a failed one would explain the missing win by
    // itself.
    if (faults.empty() && !board.IsWon()) faults.push_back(name + ": its routes, drawn, do not win it");
    return faults;
}

TwodotsCheck CheckTwodotsLevels(const std::filesystem::path& folder, const std::map<hub::GameDifficulty, int>& counts, const TwodotsRoutes& routes) {
    TwodotsCheck check;
    for (const TwodotsRange& range : kTwodotsRanges) {
        const auto counted = counts.find(range.difficulty);
        // A difficulty absent from `counts` is taken to have no levels, and then even its file
        // number 1 is reported as beyond the count.
        const int count = counted == counts.end() ? 0 : counted->second;
        TwodotsFigures figures{range.difficulty};
        // Starts at the highest possible number of colours so that std::min can lower it; if no
        // level gets as far as being counted, it stays there.
        figures.minColors = games::twodots::kMaxColorIds;
        double detours = 0;
        for (int n = 1; n <= count; ++n) {
            const std::string name = games::twodots::TwoDotsHelper::GetTwoDotsConfigFile(range.difficulty, n);
            std::ifstream in(folder / (name + ".json"), std::ios::binary);
            // A gap doesn't stop the run, so every missing number up to the count is listed.
            if (!in) {
                check.faults.push_back(name + " is missing");
                continue;
            }
            std::stringstream text;
            text << in.rdbuf();
            std::vector<std::string> faults = CheckTwodotsLevelText(name, text.str(), range);
            const auto levelRoutes = routes.find(name);
            if (faults.empty() && levelRoutes == routes.end()) faults.push_back(name + ": no routes");
            if (faults.empty()) {
                // The same text was parsed without error by CheckTwodotsLevelText just above, so
                // the value can be taken without another test.
                const TwodotsLevelData level = games::twodots::ParseTwodotsLevelData(text.str()).Value();
                faults = CheckTwodotsRoutes(name, level, levelRoutes->second, &figures.longestLine);
                std::map<int, int> colors;
                double length = 0, straight = 0;
                for (const auto& dot : level.towDotNodeDatas) ++colors[dot.colorId];
                for (const TwodotsRoute& route : levelRoutes->second) {
                    length += RouteLength(route.points);
                    straight += Vector2::Distance(route.points.front(), route.points.back());
                }
                figures.minColors = std::min(figures.minColors, static_cast<int>(colors.size()));
                figures.maxColors = std::max(figures.maxColors, static_cast<int>(colors.size()));
                // One ratio per level, from the summed lengths: routes of 300 and 500 between dots
                // 250 and 390 apart give 800 / 640 = 1.25. Each level then weighs the same in the
                // mean, whatever its number of routes.
                detours += straight > 0 ? length / straight : 1;
                ++figures.levels;
            }
            check.faults.insert(check.faults.end(), faults.begin(), faults.end());
        }
        // A level file past the count is content no player reaches: the list and the data disagree.
        const std::string beyond = games::twodots::TwoDotsHelper::GetTwoDotsConfigFile(range.difficulty, count + 1);
        if (std::filesystem::exists(folder / (beyond + ".json"))) {
            check.faults.push_back(beyond + " lies beyond the game list's count of " + std::to_string(count));
        }
        // With no level counted the mean keeps its 0 instead of dividing by zero, and the
        // difficulty still gets its entry in the figures.
        if (figures.levels > 0) figures.meanDetour = detours / figures.levels;
        check.figures.push_back(figures);
    }
    return check;
}

}  // namespace tools
