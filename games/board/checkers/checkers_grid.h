#pragma once
// CheckersGrid: the 8 x 8 grid of pooled CheckersItem cells (row 0 at the bottom, red's side). A
// click on a cell raises OnGridItemClick with its (row, column); a click that hits no cell is
// ignored. Pieces stand on the cells' world positions. Main thread only.

#include <array>
#include <string_view>

#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_event_data.h"
#include "games/board/checkers/checkers_item.h"
#include "games/board/checkers/checkers_map.h"
#include "hub/base/square_grid.h"

namespace games::checkers {

class CheckersGrid : public hub::SquareGrid {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr std::string_view kPoolName = "ChecksBoardItemPool";

    CheckersGrid() = default;

    engine::ListenerList<Point> OnGridItemClick;

    // Builds the 64 cells from the pool once; later calls keep them.
    void Init();
    // Hides every move-target marker.
    void Reset();
    void UpdateCanMove(int x, int y);
    // The cell's centre in world space (where a piece stands); the grid's centre off the board.
    engine::Vector3 GetPointPosition(int x, int y) const;
    CheckersItem* Item(int x, int y) const;

    void OnPointerClick(engine::PointerEventData& e) override;

private:
    std::array<std::array<engine::Ref<CheckersItem>, kBoardSize>, kBoardSize> _items{};
    bool _built = false;
};

}  // namespace games::checkers
