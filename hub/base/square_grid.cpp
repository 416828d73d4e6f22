/*
 * Converts between cells and points local to the grid. The centre formula is the base: the
 * overloads feed it the grid's own sizes, and the hit test compares a point with each centre it
 * yields.
 */
#include "hub/base/square_grid.h"

namespace hub {

const engine::TypeInfo& SquareGrid::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SquareGrid>("SquareGrid", &GridBase::StaticType());
    return info;
}

// With 3 columns of width 100 the centres lie at -100, 0 and 100; with 2 rows of height 100 they
// lie at -50 and 50.
engine::Vector2 SquareGrid::GetCellPosition_Center(int row, int col, int rows, int cols, float tileH, float tileW) {
    return {tileW * static_cast<float>(col) - tileW * static_cast<float>(cols - 1) * 0.5f,
            tileH * static_cast<float>(row) + tileH * 0.5f - tileH * static_cast<float>(rows) * 0.5f};
}

engine::Vector2 SquareGrid::GetCellPosition_Center(int row, int col, float tileH, float tileW) const {
    return GetCellPosition_Center(row, col, gridrows, gridcols, tileH, tileW);
}

engine::Vector2 SquareGrid::GetCellPosition_Center(int row, int col) {
    return GetCellPosition_Center(row, col, gridrows, gridcols, tileHeight, tileWidth);
}

engine::Vector2 SquareGrid::GetCellPosition_Bottom(int row, int col) {
    const float x = GetCellPosition_Center(row, col).x;
    // Row 0 with a tile height of 100 and a grid height of 600 gives -200, one tile above the
    // bottom edge at -300.
    const float y = (tileHeight * 0.5f - height * 0.5f) + (tileHeight * static_cast<float>(row) + tileHeight * 0.5f);
    return {x, y};
}

GridCell SquareGrid::GetGridCellAt(engine::Vector2 p) {
    const float halfW = tileWidth * 0.5f;
    const float halfH = tileHeight * 0.5f;
    // The bounds come from nodeList, so a point over a cell without an entry there gives kNoCell,
    // and rows may differ in length.
    for (std::size_t r = 0; r < nodeList.size(); ++r) {
        for (std::size_t c = 0; c < nodeList[r].size(); ++c) {
            const engine::Vector2 centre = GetCellPosition_Center(static_cast<int>(r), static_cast<int>(c));
            if (p.x >= centre.x - halfW && p.x <= centre.x + halfW && p.y >= centre.y - halfH &&
                p.y <= centre.y + halfH) {
                return {static_cast<int>(r), static_cast<int>(c)};
            }
        }
    }
    return kNoCell;
}

}  // namespace hub
