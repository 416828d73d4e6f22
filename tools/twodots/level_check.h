#pragma once
// Two-dots level content: the checker of the shipped levels and their routes, and the generator
// that makes both (tools/twodots/main.cpp writes them; CI runs the checker, not the generator).
//
// A level is sound when, as the game reads it (games/levels/twodots/twodots_level.h):
//   - its colour ids are the difficulty's number (Easy 3-4, Medium 5-6, Hard 7), each 0 to 6 (the
//     palette's seven) with exactly two dots;
//   - its outline is a simple polygon inside the grid area (the board's 1000 x 1000 units around
//     the centre);
//   - every dot centre lies inside the outline, kDotOutlineClearance or more from each of its
//     edges, and kDotSpacing or more from every other dot centre.
// A level's routes, one polyline per colour id from one of its dots' centres to the other's, prove
// it solvable for a finger: each is shorter than kMaxRouteLength; each keeps kRouteClearance or
// more from the outline, from every other route and from the rim of every other dot; and, fed as
// drags kDragStep apart through the game's line rules (TwodotsBoard) in file order, each joins its
// pair, none fails and each finished line holds fewer than TwodotsBoard::kMaxLinePoints points.
// Every fault names the level.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "games/levels/twodots/twodots_board.h"
#include "games/levels/twodots/twodots_level.h"

namespace tools {

struct TwodotsRange {
    hub::GameDifficulty difficulty;
    int minColors, maxColors;
};
inline constexpr TwodotsRange kTwodotsRanges[] = {
    {hub::GameDifficulty::Easy, 3, 4}, {hub::GameDifficulty::Medium, 5, 6}, {hub::GameDifficulty::Hard, 7, 7}};

inline constexpr double kGridHalfSize = 500;
inline constexpr double kDotOutlineClearance = 60;
inline constexpr double kDotSpacing = 100;
inline constexpr double kRouteClearance = 30;
inline constexpr double kMaxRouteLength = 900;
inline constexpr float kDragStep = 2;

struct TwodotsRoute {
    int colorId = 0;
    std::vector<engine::Vector2> points;
};
// Routes by level name, as the generator writes them: one line per route, the level's name, the
// colour id, then the points "x,y"; lines starting with "#" are comments.
using TwodotsRoutes = std::map<std::string, std::vector<TwodotsRoute>>;
TwodotsRoutes ParseTwodotsRoutes(std::string_view text);
std::string WriteTwodotsRoute(const std::string& name, const TwodotsRoute& route);

// The faults of one level's shape (colour ids, outline, dots); of its text, read by the game first.
std::vector<std::string> CheckTwodotsLevel(const std::string& name, const games::twodots::TwodotsLevelData& level,
                                           const TwodotsRange& range);
std::vector<std::string> CheckTwodotsLevelText(const std::string& name, std::string_view text, const TwodotsRange& range);
// The faults of a level's routes (the level's shape assumed sound). `longest` is the most points a
// finished line held.
std::vector<std::string> CheckTwodotsRoutes(const std::string& name, const games::twodots::TwodotsLevelData& level,
                                            const std::vector<TwodotsRoute>& routes, int* longest = nullptr);

// A route fed to a board (its earlier lines kept) as a finger would draw it: a press on its first point, drags every
// kDragStep units along it to its last, a release. The finished line's point count, or -1 when
// the line failed or never started (`failure` says where).
int DrawTwodotsRoute(games::twodots::TwodotsBoard& board, const TwodotsRoute& route, std::string* failure = nullptr);

struct TwodotsFigures {
    hub::GameDifficulty difficulty;
    int levels = 0;
    int minColors = 0, maxColors = 0;
    double meanDetour = 0;  // route length over the straight distance between the dots, averaged
    int longestLine = 0;    // points of the longest finished line
};
struct TwodotsCheck {
    std::vector<std::string> faults;
    std::vector<TwodotsFigures> figures;
};
// Every level file of `folder` ("Twodots_Easy_1.json" ...): each difficulty's files run from 1 to
// its count in `counts` with none missing or beyond, each level and its routes sound.
TwodotsCheck CheckTwodotsLevels(const std::filesystem::path& folder, const std::map<hub::GameDifficulty, int>& counts,
                                const TwodotsRoutes& routes);

// Geometry in double precision, shared by the checker and the generator.
double SegmentDistance(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 d);
double PointSegmentDistance(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b);
double PolylineDistance(const std::vector<engine::Vector2>& a, const std::vector<engine::Vector2>& b);
double OutlineDistance(engine::Vector2 p, const std::vector<engine::Vector2>& outline);
bool InsideOutline(engine::Vector2 p, const std::vector<engine::Vector2>& outline);
double RouteLength(const std::vector<engine::Vector2>& route);

}  // namespace tools
