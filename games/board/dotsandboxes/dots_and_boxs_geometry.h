#pragma once
// The fixed grid of dots and boxes: 6 x 6 dots, (0, 0) at the lower left, make 5 x 5 boxes and 60
// lines. A line joins two neighbouring dots, (x1, y1) the lower or left one, and is keyed
// "x1_y1_x2_y2". Box (x, y) is bounded by the dots (x, y) to (x + 1, y + 1); boxes are numbered
// x + 5y and their four lines come bottom, top, left, right. Every line is numbered by the order in
// which a walk over the boxes in number order meets it first, so a line between two boxes has
// one number, and the board's line map holds its lines in this order.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace games::dotsandboxes {

inline constexpr int kDotsPerSide = 6;
inline constexpr int kBoxesPerSide = 5;
inline constexpr int kBoxCount = kBoxesPerSide * kBoxesPerSide;
inline constexpr int kLineCount = 2 * kBoxesPerSide * kDotsPerSide;
inline constexpr int kLinesPerBox = 4;

struct LineEnds {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    // A horizontal line lies along x (its bar is the upright bar turned by 90 degrees).
    bool Horizontal() const { return y1 == y2; }
    friend bool operator==(const LineEnds&, const LineEnds&) = default;
};

using BoxLineIndices = std::array<int, kLinesPerBox>;

// The dot (x, y)'s child number in the board's dot container.
constexpr int DotIndex(int x, int y) { return x + kDotsPerSide * y; }
// Box (x, y)'s number: its creation order and child number.
constexpr int BoxIndex(int x, int y) { return x + kBoxesPerSide * y; }

// Box (x, y)'s four lines: (x, y)-(x + 1, y), (x, y + 1)-(x + 1, y + 1), (x, y)-(x, y + 1),
// (x + 1, y)-(x + 1, y + 1).
std::array<LineEnds, kLinesPerBox> BoxLineEnds(int x, int y);

// "x1_y1_x2_y2".
std::string LineKey(const LineEnds& line);

// Every line once, in first-met order.
const std::array<LineEnds, kLineCount>& AllLines();
// The numbers of each box's four lines, in the box's order.
const std::array<BoxLineIndices, kBoxCount>& BoxLines();
// The number of the line keyed `key`, nullopt for no line of the grid.
std::optional<int> LineIndex(std::string_view key);

}  // namespace games::dotsandboxes
