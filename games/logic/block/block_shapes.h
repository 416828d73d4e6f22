#pragma once
// The block puzzle's piece shapes. A shape is a list of cell offsets (x to the right, y upward, in
// cells) whose first offset is (0, 0), the anchor: a piece's first cell, which the board places on
// the tile under it. On the board (rows from the top, columns from the left) an anchor on row r,
// column c puts offset (x, y) on row r − y, column c + x.
//
// BlockConfig holds the catalogue of 43 shapes in a fixed order, grouped by size: index 0 is the
// single cell, 1 to 4 the shapes of two cells, 5 to 12 of three, 13 to 27 of four, 28 to 42 of
// five. An ordinary draw picks any index, the draw after a revive one of the first 13 (at most
// three cells).

#include <vector>

namespace games::block {

struct Offset {
    int x = 0;
    int y = 0;
    bool operator==(const Offset&) const = default;
};

using Shape = std::vector<Offset>;

class BlockConfig {
public:
    static constexpr int kShapeCount = 43;
    static constexpr int kSmallShapeCount = 13;  // the shapes of at most three cells

    BlockConfig() = delete;
    // The catalogue, built once; read-only.
    static const std::vector<Shape>& GetBlockGroups();
    // The catalogue index of `shape`, or -1 when it is none of them.
    static int IndexOf(const Shape& shape);
};

}  // namespace games::block
