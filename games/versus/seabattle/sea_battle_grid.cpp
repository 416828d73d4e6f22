/*
 * Builds one board's cells from the pool once and keeps them as a flat row-major list of
 * references that the other methods walk or index. Init has to run first: until the full 63 cells
 * exist, lookups give null and placement falls back to default results. Positions go both ways
 * through the same half-cell offset, from a centre cell to the world point where a ship is drawn
 * and back again, while taps take a separate path through the base grid.
 */
#include "games/versus/seabattle/sea_battle_grid.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace games::seabattle {

const engine::TypeInfo& SeaBattleGrid::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SeaBattleGrid>("SeaBattleGrid", &hub::SquareGrid::StaticType());
    return info;
}

void SeaBattleGrid::Init(bool redSide) {
    _red = redSide;
    // The cells are taken from the pool only while the list is empty, so a later Init for another
    // game or side reuses them and just resets them.
    if (_refs.empty()) {
        _items = GenerateGrid<SeaBattleItem>(kPoolName, kRows, kCols);
        for (const auto& row : _items) {
            for (SeaBattleItem* item : row) _refs.emplace_back(item);
        }
        // The index x * kCols + y holds only for a complete grid, so with any other count than 7 *
        // 9 = 63 GetSeaBattleItem answers null for each cell.
        if (_refs.size() != static_cast<std::size_t>(kRows * kCols)) {
            engine::log::Error("SeaBattleGrid: {} of {} cells were built", _refs.size(), kRows * kCols);
        }
    }
    for (const engine::Ref<SeaBattleItem>& ref : _refs) {
        if (SeaBattleItem* item = ref.Get()) item->Init(redSide);
    }
}

SeaBattleItem* SeaBattleGrid::GetSeaBattleItem(GridCell cell) const {
    if (!OnBoard(cell) || _refs.size() != static_cast<std::size_t>(kRows * kCols)) return nullptr;
    // Row-major index, the same as in GridLook and the rectangles of GetCenterPoint: cell (2, 4)
    // is entry 2 * 9 + 4 = 22.
    return _refs[static_cast<std::size_t>(cell.x * kCols + cell.y)].Get();
}

void SeaBattleGrid::Reset() {
    for (const engine::Ref<SeaBattleItem>& ref : _refs) {
        if (SeaBattleItem* item = ref.Get()) item->Reset();
    }
}

void SeaBattleGrid::UpdateSelfTurn(bool self) {
    for (const engine::Ref<SeaBattleItem>& ref : _refs) {
        if (SeaBattleItem* item = ref.Get()) item->UpdateSelfTurn(self);
    }
}

void SeaBattleGrid::RecoveryItem() {
    for (const engine::Ref<SeaBattleItem>& ref : _refs) {
        if (SeaBattleItem* item = ref.Get()) item->UpdateToNormal(0.7f);
    }
}

// The whole board is recoloured from the ships on each call, so cells that a dragged ship has left
// need no clearing of their own.
void SeaBattleGrid::UpdateGridState(std::span<const ShipState> ships) {
    const GridLook look = GridState(ships);
    for (int x = 0; x < kRows; ++x) {
        for (int y = 0; y < kCols; ++y) {
            SeaBattleItem* item = GetSeaBattleItem({x, y});
            if (!item) continue;
            switch (look[static_cast<std::size_t>(x * kCols + y)]) {
                case CellLook::Red:
                    item->UpdateToRed();
                    break;
                case CellLook::Green:
                    item->UpdateToGreen();
                    break;
                case CellLook::Side:
                    item->UpdateToPink();
                    break;
                case CellLook::Normal:
                    item->UpdateToNormal(0.7f);
                    break;
            }
        }
    }
}

GridCell SeaBattleGrid::GetCenterPoint(engine::Vector3 world) const {
    std::vector<CellRect> rects;
    rects.reserve(_refs.size());
    for (const engine::Ref<SeaBattleItem>& ref : _refs) {
        const SeaBattleItem* item = ref.Get();
        // One dead cell would shift the rectangles after it to wrong indices, so the search is
        // given up instead.
        if (!item) return kNoCell;
        const std::array<engine::Vector3, 4> c = item->RectT().WorldCorners();
        CellRect r{c[0].x, c[0].y, c[0].x, c[0].y};
        // Corner order follows the cell's rotation, and boards may be shown turned by half a turn,
        // so the bounds are taken over the four corners.
        for (const engine::Vector3& p : c) {
            r.xMin = std::min(r.xMin, p.x), r.xMax = std::max(r.xMax, p.x);
            r.yMin = std::min(r.yMin, p.y), r.yMax = std::max(r.yMax, p.y);
        }
        rects.push_back(r);
    }
    return CenterCellAt(world.x, world.y, rects);
}

engine::Vector3 SeaBattleGrid::FormatShipPosition(int size, GridCell centre, int angle, float z) const {
    const SeaBattleItem* cell = GetSeaBattleItem(centre);
    const SeaBattleItem* first = GetSeaBattleItem({0, 0});
    if (!cell || !first) return {0, 0, z};
    const engine::Vector2 item = first->GetItemSize();
    // A ship of 4 has its centre cell at index 1 but its drawn middle between indices 1 and 2,
    // hence half a cell along its direction; odd sizes add nothing.
    const Offset o = EvenOffset(size, angle, _red, item.x, item.y);
    const engine::Vector3 p = cell->GetTransform().Position();
    return {p.x + o.x, p.y + o.y, z};
}

GridCell SeaBattleGrid::CenterUnder(int size, int angle, engine::Vector3 world) const {
    const SeaBattleItem* first = GetSeaBattleItem({0, 0});
    if (!first) return kNoCell;
    const engine::Vector2 item = first->GetItemSize();
    const Offset o = EvenOffset(size, angle, _red, item.x, item.y);
    // Taking the offset away first puts the point back in the middle of the centre cell. Without
    // it an even ship's middle would lie on the edge between two cells and the edge rule would
    // choose one.
    return GetCenterPoint({world.x - o.x, world.y - o.y, world.z});
}

void SeaBattleGrid::OnPointerClick(engine::PointerEventData& e) {
    // GetCenterPoint is not used here because it snaps to the nearest cell, which would turn a tap
    // beside the board into a tap on an edge cell.
    OnItemClick.Invoke(GetTouchNodeV2(GetLocalPosition(e.position)));
}

}  // namespace games::seabattle
