#pragma once
// A contact sheet of draw-in-one-line shapes for review: one SVG picture of the rows in a grid,
// each figure drawn in its own 310 x 410 box with its row id, the path strings used as they stand.
// rsvg-convert (librsvg2-bin) turns it into a PNG.

#include <string>
#include <utility>
#include <vector>

namespace tools {

std::string ShapeContactSheet(const std::vector<std::pair<int, std::string>>& rows, int columns = 15);

}  // namespace tools
