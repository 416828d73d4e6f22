#pragma once
// LudoRoadGrid: the 15 x 15 grid of pooled LudoRoadItem tiles (row 0 at the bottom) with the
// colours marked: the red and blue home columns, arrows and start stars, and the green and yellow
// home columns and starts as decoration. It answers the world position of a cell (where a piece
// stands) and the cell under a screen point. Main thread only.

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/ref.h"
#include "games/board/ludo/ludo_road.h"
#include "games/board/ludo/ludo_road_item.h"
#include "hub/base/square_grid.h"

namespace games::ludo {

class LudoRoadGrid : public hub::SquareGrid {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr std::string_view kPoolName = "LudoRoadItemPool";

    LudoRoadGrid() = default;

    // Builds the 225 tiles from the pool and marks them, once; later calls keep them.
    void Init();
    LudoRoadItem* GetRoadItem(Cell cell) const;
    // The cell's centre in world space; the grid's centre for a cell off the grid.
    engine::Vector3 GetCellWorldPosition(Cell cell) const;
    // A local point of the cell (its own units, before the tile scale) in world space.
    engine::Vector3 CellPointToWorld(Cell cell, engine::Vector2 local) const;
    // The cell under a screen point, or nullopt.
    std::optional<Cell> CellAtScreen(engine::Vector2 screen);

private:
    std::array<std::array<engine::Ref<LudoRoadItem>, kGridSize>, kGridSize> _items{};
    bool _built = false;
};

}  // namespace games::ludo
