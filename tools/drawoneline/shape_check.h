#pragma once
// Draw-in-one-line shapes: the checker of the shipped table, run on the game's own parser, linker
// and stroke rules (games/levels/drawoneline), so each property holds for the figure the player
// meets.
//
// A row's faults, each naming the row:
// - its writing: upper-case absolute M, L, H, V, C and Z only, beginning with M; numbers of 0 to 4
//   fraction digits (no exponent, no leading or trailing point, no plus), a minus only on a
//   curve's control points; a comma inside a point and single spaces between a curve's points (row
//   7 uses spaces only), a command letter right after the last number; Z only right after a point
//   equal to its sub-path's start;
// - its outline: every sampled point within x 4.49-306.01 and y 5.06-405;
// - its figure: one connected piece of 8-48 edges and 6-38 junctions with 0 or 2 junctions of odd
//   degree; no edge dropped as too short (but row 164's tiny step); every edge end within 1 unit
//   of its junction; junctions more than 26 apart; no two edges crossing, and no edge passing
//   within 10 of a junction that is not its own;
// - its play: one stroke along an Euler path of the figure, fed through the stroke rules in steps
//   of 3 units, wins.
// The table's faults: an id missing or held twice; rows 8 and 164 other than the fixed text; Z
// outside rows 3, 112 and 225; edges or junctions falling on average from one tenth of the table to
// the next.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "games/levels/drawoneline/svg_utility.h"

namespace tools {

inline constexpr int kShapeRows = 262;
inline constexpr std::string_view kShapeRow8 =
    "M125.8,365L8.05,71.12M236.55,298.55L246.61,226.12M303,188.8L8.12,71.05M302.86,188.9L246.68,226.02M246.56,226.02L8.1,"
    "71.07M236.36,298.57L163.18,308.6M162.98,308.5L8.07,71.1M162.98,308.73L125.86,364.9";
inline constexpr std::string_view kShapeRow164 =
    "M107,205.98V109.02V108.98V9H8V206H106.98M107,206.02V303H204.99M107.01,109.02L204.99,302.98M107.01,109H205V205.98M205,"
    "206.02V302.98M205.02,206H303V403H205V303";

struct ShapeFigures {
    int edges = 0;
    int junctions = 0;
    int oddJunctions = 0;
    int closes = 0;  // Z commands
};

// The faults of one row; its figures when it parses.
std::vector<std::string> CheckShapeRow(int id, std::string_view row, ShapeFigures* figures = nullptr);

struct ShapeTableCheck {
    std::vector<std::string> faults;
    std::vector<ShapeFigures> rows;  // by id
};
// The faults of a table of (id, row) for `count` rows numbered from 0.
ShapeTableCheck CheckShapeTable(const std::vector<std::pair<int, std::string>>& rows, int count = kShapeRows);

// One stroke over every edge once (Hierholzer's walk on the junctions, from an odd one when there
// is one), as finger positions on each edge's samples in travel order.
std::vector<games::drawoneline::Point> EulerFingerPath(const games::drawoneline::Figure& figure);
// Presses at the path's start and drags through it in steps of at most `step`; empty when the
// stroke wins with every edge, else why not.
std::string PlayStroke(const games::drawoneline::Figure& figure, const std::vector<games::drawoneline::Point>& path,
                       float step = 3.0f);

}  // namespace tools
