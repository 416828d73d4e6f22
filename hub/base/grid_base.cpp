/*
 * Handles the pooled side of a board: taking tiles out, giving them back, and converting screen
 * points to the grid's local space. GenerateGrid, in the header, calls AllocateTile once for a
 * sample to measure and then once per cell, listing each tile's node in _baseNodes. Recycle walks
 * that list to return the tiles.
 */
#include "hub/base/grid_base.h"

#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_root.h"

namespace hub {

const engine::TypeInfo& GridBase::StaticType() {
    // The board itself (nodeList, the tiles) is run-time state: a copy starts without one.
    static const engine::TypeInfo info = engine::TypeInfo::Make<GridBase>("GridBase", &UIComponentBase::StaticType())
                                             .Field("gridcols", &GridBase::gridcols)
                                             .Field("gridrows", &GridBase::gridrows)
                                             .Field("height", &GridBase::height)
                                             .Field("width", &GridBase::width)
                                             .Field("tileHeight", &GridBase::tileHeight)
                                             .Field("tileWidth", &GridBase::tileWidth)
                                             .Field("tilesize", &GridBase::tilesize)
                                             .Field("poolName", &GridBase::poolName);
    return info;
}

engine::SceneObject* GridBase::AllocateTile() {
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    if (!pools || !pools->HasPool(poolName)) {
        engine::log::Error("Grid {} cannot take tiles from the missing pool {}", Owner().Name(), poolName);
        // GenerateGrid stops at a null tile and returns the rows it has so far.
        return nullptr;
    }
    engine::SceneObject* tile = pools->Allocate(poolName);
    if (!tile) engine::log::Error("Grid {} got no tile from pool {}", Owner().Name(), poolName);
    return tile;
}

// Tiles go back to the pool that poolName names now, so call this before GenerateGrid switches to
// another pool. The cells in nodeList stay until the next GenerateGrid.
void GridBase::Recycle() {
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    // Reset may run game code: walk a copy so that the list can change underneath.
    const std::vector<engine::Ref<NodeBase>> nodes = std::move(_baseNodes);
    // Nodes that Reset adds from here on stay listed for the next Recycle.
    _baseNodes.clear();
    for (const engine::Ref<NodeBase>& node : nodes) {
        if (!node) continue;  // destroyed while on the board
        // Reset comes before the return, while the tile still belongs to this board.
        node->Reset();
        if (pools) pools->Recycle(poolName, &node->Owner());
    }
}

engine::Vector2 GridBase::GetLocalPosition(engine::Vector2 screenPosition) const {
    // Stays null when there is no UI manager or root, and the conversion then runs without a
    // camera.
    const engine::Camera* camera = nullptr;
    if (fw::UIMgr* ui = fw::UIMgr::S()) {
        if (fw::UIRoot* root = ui->uiRoot()) camera = root->uiCamera();
    }
    engine::Vector2 local{};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(RectT(), screenPosition, camera, local);
    return local;
}

}  // namespace hub
