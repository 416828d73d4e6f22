/*
 * Fills the board with pooled cells, finds them by row and column, and turns pointer clicks into
 * board points. Init has to run first: until then the stored references are empty, so lookups give
 * null and marker calls do nothing. World positions come from the grid's geometry and transform,
 * not from the cells, so they do not depend on a cell being there.
 */
#include "games/board/checkers/checkers_grid.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace games::checkers {

const engine::TypeInfo& CheckersGrid::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<CheckersGrid>("CheckersGrid", &hub::SquareGrid::StaticType());
    return info;
}

void CheckersGrid::Init() {
    if (_built) return;
    // Set before the cells are made, so a pool that runs short is reported once and not asked
    // again by a later call.
    _built = true;
    const auto rows = GenerateGrid<CheckersItem>(std::string(kPoolName), kBoardSize, kBoardSize);
    int made = 0;
    for (int x = 0; x < static_cast<int>(rows.size()); ++x) {
        for (int y = 0; y < static_cast<int>(rows[x].size()); ++y) {
            CheckersItem* item = rows[x][y];
            if (!item) continue;
            _items[x][y] = *item;
            item->InitItem(IsDark({x, y}));
            ++made;
        }
    }
    if (made != kBoardSize * kBoardSize) {
        engine::log::Error("CheckersGrid: the pool {} gave {} of 64 cells: the board is incomplete", kPoolName, made);
    }
}

void CheckersGrid::Reset() {
    for (const auto& row : _items) {
        for (const auto& ref : row) {
            if (CheckersItem* item = ref.Get()) item->HideCanMove();
        }
    }
}

CheckersItem* CheckersGrid::Item(int x, int y) const { return IsOnBoard({x, y}) ? _items[x][y].Get() : nullptr; }

void CheckersGrid::UpdateCanMove(int x, int y) {
    if (CheckersItem* item = Item(x, y)) item->ShowCanMove();
}

engine::Vector3 CheckersGrid::GetPointPosition(int x, int y) const {
    const engine::Vector2 local = IsOnBoard({x, y}) ? SquareGrid::GetCellPosition_Center(x, y, kBoardSize, kBoardSize, tileHeight, tileWidth)
                                                    : engine::Vector2{0, 0};
    return GetTransform().TransformPoint({local.x, local.y, 0});
}

// The bounds test drops a miss before the event is raised, so listeners get a Point they can use
// as a map index.
void CheckersGrid::OnPointerClick(engine::PointerEventData& e) {
    const hub::GridCell cell = GetTouchNodeV2(GetLocalPosition(e.position));
    if (!IsOnBoard({cell.x, cell.y})) return;
    OnGridItemClick.Invoke(Point{cell.x, cell.y});
}

}  // namespace games::checkers
