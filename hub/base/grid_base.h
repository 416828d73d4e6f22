#pragma once
// GridBase: a board of rows × columns of pooled tiles laid out inside the grid's own rectangle,
// scaled to fit. It keeps the tiles' node components, maps a local point to a cell and receives
// the board's pointer events (empty handlers that grids override). Tiles come from a named pool
// of the scene-object pool manager and go back to it on Recycle; the grid owns none of them
// (a tile belongs to the grid's object while out of the pool). Main thread only.

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_tools.h"
#include "hub/base/game_board_utilities.h"
#include "hub/base/grid_cell.h"
#include "hub/base/node_base.h"
#include "hub/base/ui_component_base.h"

namespace hub {

class GridBase : public UIComponentBase,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerMoveHandler,
                 public engine::IDragHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerClickHandler {
    TOVEX_COMPONENT_TYPE()

public:
    GridBase() = default;

    int gridcols = 3;
    int gridrows = 3;
    // The grid's own rectangle size when it was last generated (canvas units).
    float height = 0;
    float width = 0;
    // One tile's rectangle size times `tilesize` (canvas units).
    float tileHeight = 0;
    float tileWidth = 0;
    // The uniform scale of every tile.
    float tilesize = 1;
    // Per row, the cells of the newest board; the hit test walks it.
    std::vector<std::vector<GridCell>> nodeList;
    // The pool the tiles come from.
    std::string poolName;

    // Builds a board of `rows` × `cols` tiles from the pool and returns, per row, each tile's T
    // component (null where a tile lacks one). A missing pool, or a tile without a node component,
    // logs an error and ends the build: the rows built so far are returned. The previous board's
    // cells leave nodeList; its tiles stay listed for Recycle. Tiles take the grid's layer.
    template <class T>
    std::vector<std::vector<T*>> GenerateGrid(const std::string& pool, int rows, int cols);

    void OnDrag(engine::PointerEventData&) override {}
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override {}
    void OnPointerMove(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) override {}
    void OnPointerClick(engine::PointerEventData&) override {}

    virtual GridCell GetGridCellAt(engine::Vector2 /*localPosition*/) { return kNoCell; }
    // Resets every listed node, in order, and returns its tile to the pool; empties the list.
    virtual void Recycle();
    virtual engine::Vector2 GetCellPosition_Bottom(int /*row*/, int /*col*/) { return {0, 0}; }
    virtual engine::Vector2 GetCellPosition_Center(int /*row*/, int /*col*/) { return {0, 0}; }

    // A screen point (pixels) in the grid's own rectangle, through the UI root's camera.
    engine::Vector2 GetLocalPosition(engine::Vector2 screenPosition) const;
    GridCell GetTouchNodeV2(engine::Vector2 localPosition) { return GetGridCellAt(localPosition); }

    // The node components of the tiles out of the pool, in generation order.
    const std::vector<engine::Ref<NodeBase>>& BaseNodes() const { return _baseNodes; }

protected:
    explicit GridBase(unsigned hooks) : UIComponentBase(hooks) {}

    std::vector<engine::Ref<NodeBase>> _baseNodes;

private:
    // Takes one tile from the pool, or logs why none came.
    engine::SceneObject* AllocateTile();
};

template <class T>
std::vector<std::vector<T*>> GridBase::GenerateGrid(const std::string& pool, int rows, int cols) {
    poolName = pool;
    gridcols = cols;
    gridrows = rows;
    nodeList.clear();
    std::vector<std::vector<T*>> result;

    const engine::Rect gridRect = RectT().GetRect();
    height = gridRect.height;
    width = gridRect.width;

    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    engine::SceneObject* sample = AllocateTile();
    if (!sample) return result;
    const engine::Rect tileRect = static_cast<engine::RectTransform&>(sample->GetTransform()).GetRect();
    tilesize = GameBoardUtilities::GetActiveTileScaleByHeight(gridRect, tileRect, gridcols, gridrows);
    tileHeight = tileRect.height * tilesize;
    tileWidth = tileRect.width * tilesize;
    pools->Recycle(poolName, sample);

    for (int r = 0; r < rows; ++r) {
        nodeList.emplace_back();
        result.emplace_back();
        for (int c = 0; c < cols; ++c) {
            engine::SceneObject* tile = AllocateTile();
            if (!tile) return result;
            NodeBase* node = tile->GetComponent<NodeBase>();
            if (!node) {
                engine::log::Error("Grid tile of pool {} has no node component", poolName);
                pools->Recycle(poolName, tile);
                return result;
            }
            _baseNodes.emplace_back(node);
            tile->SetParent(&Owner(), false);
            // A pooled copy keeps the layer it was made on: it joins the board's, which is drawn.
            fw::UITools::SetSceneObjectLayer(*tile, Owner().Layer());
            tile->SetName(std::to_string(r) + "-" + std::to_string(c));
            const engine::Vector2 p = GetCellPosition_Center(r, c);
            tile->GetTransform().SetLocalPosition({p.x, p.y, 0});
            tile->GetTransform().SetLocalScale({tilesize, tilesize, 1});
            nodeList.back().push_back({r, c});
            result.back().push_back(tile->GetComponent<T>());
        }
    }
    return result;
}

}  // namespace hub
