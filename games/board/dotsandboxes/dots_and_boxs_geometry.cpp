/*
 * Numbers the grid's lines once, on first use, and answers lookups between line numbers, end
 * points, keys and boxes from that shared table. Numbers follow the order in which the boxes, row
 * by row, first meet each line.
 */
#include "games/board/dotsandboxes/dots_and_boxs_geometry.h"

#include <algorithm>

namespace games::dotsandboxes {
namespace {

struct Grid {
    std::array<LineEnds, kLineCount> lines{};
    std::array<BoxLineIndices, kBoxCount> boxes{};
    std::array<std::string, kLineCount> keys;
};

Grid MakeGrid() {
    Grid grid;
    int count = 0;
    for (int y = 0; y < kBoxesPerSide; ++y) {
        for (int x = 0; x < kBoxesPerSide; ++x) {
            const auto ends = BoxLineEnds(x, y);
            for (int side = 0; side < kLinesPerBox; ++side) {
                const auto begin = grid.lines.begin(), end = begin + count;
                auto found = std::find(begin, end, ends[static_cast<std::size_t>(side)]);
                // Box (0, 0) takes numbers 0 to 3. Box (1, 0) then gets 4, 5, 3, 6, its left line
                // being the earlier box's right one.
                if (found == end) {
                    grid.lines[static_cast<std::size_t>(count)] = ends[static_cast<std::size_t>(side)];
                    grid.keys[static_cast<std::size_t>(count)] = LineKey(ends[static_cast<std::size_t>(side)]);
                    ++count;
                }
                grid.boxes[static_cast<std::size_t>(BoxIndex(x, y))][static_cast<std::size_t>(side)] =
                    static_cast<int>(std::find(begin, begin + count, ends[static_cast<std::size_t>(side)]) - begin);
            }
        }
    }
    return grid;
}

const Grid& TheGrid() {
    static const Grid grid = MakeGrid();
    return grid;
}

}  // namespace

std::array<LineEnds, kLinesPerBox> BoxLineEnds(int x, int y) {
    // The lower end comes first on every side, so two boxes describe their shared line with equal
    // values; otherwise it would be numbered twice and have two keys.
    return {LineEnds{x, y, x + 1, y}, LineEnds{x, y + 1, x + 1, y + 1}, LineEnds{x, y, x, y + 1},
            LineEnds{x + 1, y, x + 1, y + 1}};
}

std::string LineKey(const LineEnds& line) {
    return std::to_string(line.x1) + "_" + std::to_string(line.y1) + "_" + std::to_string(line.x2) + "_" +
           std::to_string(line.y2);
}

const std::array<LineEnds, kLineCount>& AllLines() { return TheGrid().lines; }

const std::array<BoxLineIndices, kBoxCount>& BoxLines() { return TheGrid().boxes; }

std::optional<int> LineIndex(std::string_view key) {
    const auto& keys = TheGrid().keys;
    // Only the exact LineKey spelling matches: 1_0_1_1 gives 3, while the reversed 1_1_1_0 gives
    // nullopt.
    const auto found = std::find(keys.begin(), keys.end(), key);
    if (found == keys.end()) return std::nullopt;
    return static_cast<int>(found - keys.begin());
}

}  // namespace games::dotsandboxes
