/*
 * Builds the board's tiles from the pool, colours the special ones, and converts between cells,
 * world points and screen points. Init must run before GetRoadItem can return a tile. The position
 * methods work from the grid's measures and transform and do not touch the tiles.
 */
#include "games/board/ludo/ludo_road_grid.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace games::ludo {

const engine::TypeInfo& LudoRoadGrid::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<LudoRoadGrid>("LudoRoadGrid", &hub::SquareGrid::StaticType());
    return info;
}

void LudoRoadGrid::Init() {
    if (_built) return;
    // Set before the work starts, so a second call returns at once even if the pool gave too few
    // tiles.
    _built = true;
    const auto rows = GenerateGrid<LudoRoadItem>(std::string(kPoolName), kGridSize, kGridSize);
    int made = 0;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
            if (LudoRoadItem* item = rows[r][c]) {
                _items[r][c] = *item;
                ++made;
            }
        }
    }
    if (made != kGridSize * kGridSize) {
        engine::log::Error("LudoRoadGrid: the pool {} gave {} of 225 tiles: the board is incomplete", kPoolName, made);
    }
    // Every tile is reset before any is marked, because LudoRoadItem::Init paints it white and
    // hides its star and arrow.
    for (int r = 0; r < kGridSize; ++r) {
        for (int c = 0; c < kGridSize; ++c) {
            if (LudoRoadItem* item = GetRoadItem({r, c})) item->Init(r, c);
        }
    }
    const auto each = [this](Cell cell, void (LudoRoadItem::*show)()) {
        if (LudoRoadItem* item = GetRoadItem(cell)) (item->*show)();
    };
    // Five coloured tiles per arm, stopping short of the centre block at 6 to 8: k = 1 marks (1,
    // 7), (9, 7), (7, 1) and (7, 9).
    for (int k = 1; k <= 5; ++k) {
        each({k, 7}, &LudoRoadItem::ShowRedRoad);
        each({8 + k, 7}, &LudoRoadItem::ShowBlueRoad);
        each({7, k}, &LudoRoadItem::ShowGreenRoad);
        each({7, 8 + k}, &LudoRoadItem::ShowYellowRoad);
    }
    each({0, 7}, &LudoRoadItem::ShowRedArrow);
    each({1, 6}, &LudoRoadItem::ShowRedEnter);
    each({14, 7}, &LudoRoadItem::ShowBlueArrow);
    each({13, 8}, &LudoRoadItem::ShowBlueEnter);
    each({8, 1}, &LudoRoadItem::ShowGreenEnter);
    each({6, 13}, &LudoRoadItem::ShowYellowEnter);
}

// Gives null both for a cell off the grid and for a tile the pool did not supply, so callers have
// to check.
LudoRoadItem* LudoRoadGrid::GetRoadItem(Cell cell) const {
    return IsOnGrid(cell) ? _items[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)].Get() : nullptr;
}

engine::Vector3 LudoRoadGrid::CellPointToWorld(Cell cell, engine::Vector2 local) const {
    const engine::Vector2 centre =
        IsOnGrid(cell) ? SquareGrid::GetCellPosition_Center(cell.row, cell.column, kGridSize, kGridSize, tileHeight, tileWidth)
                       : engine::Vector2{0, 0};
    // The offset is scaled by the tile size before the grid's transform applies: at a tilesize of
    // 0.5, {-17, 5} moves the point by {-8.5, 2.5} from the centre.
    return GetTransform().TransformPoint({centre.x + local.x * tilesize, centre.y + local.y * tilesize, 0});
}

engine::Vector3 LudoRoadGrid::GetCellWorldPosition(Cell cell) const { return CellPointToWorld(cell, {0, 0}); }

std::optional<Cell> LudoRoadGrid::CellAtScreen(engine::Vector2 screen) {
    const hub::GridCell cell = GetTouchNodeV2(GetLocalPosition(screen));
    // The grid's x is the row and its y the column here. A touch outside the board gives a cell
    // that the next check turns down.
    const Cell out{cell.x, cell.y};
    if (!IsOnGrid(out)) return std::nullopt;
    return out;
}

}  // namespace games::ludo
