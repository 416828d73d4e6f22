#pragma once
// SeaBattleGrid: the 7 × 9 grid of one sea battle board, cells from the pool "SeaBattleTilePool"
// laid out by the hub's square grid (row 0 at the bottom of the board's own frame, column 0 at its
// left). It finds the cell under a world point (the higher row and the lower column on shared
// edges, the nearest cell outside them all), colours the cells while a fleet is placed and raises
// OnItemClick with the cell under a tap. Main thread only.

#include <vector>

#include "engine/core/listener_list.h"
#include "games/versus/seabattle/sea_battle_fleet.h"
#include "games/versus/seabattle/sea_battle_item.h"
#include "hub/base/square_grid.h"

namespace games::seabattle {

class SeaBattleGrid : public hub::SquareGrid {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kPoolName = "SeaBattleTilePool";

    SeaBattleGrid() = default;

    // Raised with the cell under a tap, (-1, -1) outside every cell.
    engine::ListenerList<GridCell> OnItemClick;

    // Takes the cells from the pool (once) and sets each to the side.
    void Init(bool redSide);
    void Reset();
    void UpdateSelfTurn(bool self);
    // Every cell to the normal colour at 0.7.
    void RecoveryItem();
    void ShowGameMode() { RecoveryItem(); }
    // The placement colours of `ships` (normal, red, green or the side's colour per cell).
    void UpdateGridState(std::span<const ShipState> ships);

    SeaBattleItem* GetSeaBattleItem(GridCell cell) const;
    // The cell under a world point (never (-1, -1) once the grid is built).
    GridCell GetCenterPoint(engine::Vector3 world) const;
    // The world position of a ship of `size` whose centre cell is `centre` at `angle` (depth z).
    engine::Vector3 FormatShipPosition(int size, GridCell centre, int angle, float z) const;
    // The centre cell under a ship drawn at `world`: the inverse of the even-length offset.
    GridCell CenterUnder(int size, int angle, engine::Vector3 world) const;
    bool IsRed() const { return _red; }

    void OnPointerClick(engine::PointerEventData& e) override;

private:
    std::vector<std::vector<SeaBattleItem*>> _items;
    std::vector<engine::Ref<SeaBattleItem>> _refs;
    bool _red = false;
};

}  // namespace games::seabattle
