/*
 * Lays out the board's background tiles and answers which cell lies under a world point. InitTiles
 * takes the tiles from the pool and marks each one for the difficulty; once the layout has placed
 * them, InitCorners stores their world rectangles, and GetTileAt searches those. The rectangles
 * are a snapshot, so InitCorners has to run again whenever the board moves or changes size. After
 * a failed build the grid holds no tiles and lookups answer null or kNoCell.
 */
#include "games/logic/block/block_grid.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_tools.h"

namespace games::block {

const engine::TypeInfo& BlockTile::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<BlockTile>("BlockTile", &hub::UIComponentBase::StaticType())
                                             .Field("block", &BlockTile::block);
    return info;
}

void BlockTile::Init(int row, int column, engine::Color color) {
    _x = row;
    _y = column;
    // Undoes InitHardTile, so a tile disabled for a Hard game works again when the same board is
    // set up for another difficulty.
    _enable = true;
    if (engine::Image* image = block.Get()) {
        image->Owner().SetActive(true);
        image->SetColor(color);
    }
}

void BlockTile::InitHardTile(int row, int column) {
    _x = row;
    _y = column;
    // This flag is what makes GetTileAt pass over the tile; hiding the image only changes the
    // look.
    _enable = false;
    if (engine::Image* image = block.Get()) image->Owner().SetActive(false);
}

void BlockTile::InitCorners() {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&GetTransform());
    // Without a rect transform the rectangle keeps its former values, all 0 at first.
    if (!rect) return;
    const auto corners = rect->WorldCorners();
    // Starts from a real corner, not from 0, which would stretch the rectangle to the world
    // origin. Taking the extremes makes the order of the corners irrelevant.
    _minX = _maxX = corners[0].x;
    _minY = _maxY = corners[0].y;
    for (const engine::Vector3& c : corners) {
        _minX = std::min(_minX, c.x);
        _maxX = std::max(_maxX, c.x);
        _minY = std::min(_minY, c.y);
        _maxY = std::max(_maxY, c.y);
    }
}

engine::Vector3 BlockTile::Center() const { return GetTransform().Position(); }

const engine::TypeInfo& BlockGrid::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<BlockGrid>("BlockGrid", &hub::UIComponentBase::StaticType())
                                             .Field("tileColor1", &BlockGrid::tileColor1)
                                             .Field("tileColor2", &BlockGrid::tileColor2);
    return info;
}

void BlockGrid::InitTiles(hub::GameDifficulty difficulty) {
    _difficulty = difficulty;
    const bool hard = difficulty == hub::GameDifficulty::Hard;
    // Tiles are built once, but the marking loop below runs on every call.
    if (_tiles.empty()) {
        for (int row = 0; row < kSize; ++row) {
            auto& line = _tiles.emplace_back();
            for (int column = 0; column < kSize; ++column) {
                engine::SceneObject* object = fw::SceneObjectPoolMgr::S()->Allocate(kPoolName);
                BlockTile* tile = object ? object->GetComponent<BlockTile>() : nullptr;
                if (!tile) {
                    engine::log::Error("BlockGrid: the pool {} gave no tile: the board is not drawn", kPoolName);
                    // Dropping the partial rows keeps the grid all or nothing: GetBlockTile can
                    // index any row it finds, and a later InitTiles tries the build again.
                    _tiles.clear();
                    return;
                }
                object->GetTransform().SetParent(&GetTransform(), false);
                // Sibling order decides the place in the layout, so each tile goes last and the
                // row-by-row loop yields row-by-row places.
                object->GetTransform().SetAsLastSibling();
                fw::UITools::SetSceneObjectLayer(*object, Owner().Layer());
                object->SetActive(true);
                line.emplace_back(tile);
            }
        }
    }
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            BlockTile* tile = GetBlockTile(row, column);
            if (!tile) continue;
            if (hard && BlockMap::InCentre({row, column})) {
                tile->InitHardTile(row, column);
                continue;
            }
            // Corner and centre boxes in the first colour, edge-middle boxes in the second.
            const int boxRow = row / kBox, boxColumn = column / kBox;
            // Tile (7, 1) lies in box (2, 0), a corner, and takes the first colour; tile (4, 7)
            // lies in box (1, 2), an edge middle, and takes the second.
            const bool first = boxRow == boxColumn || (boxRow != 1 && boxColumn != 1);
            tile->Init(row, column, first ? tileColor1 : tileColor2);
        }
    }
}

void BlockGrid::InitCorners() {
    for (const auto& line : _tiles) {
        for (const auto& tile : line) {
            if (BlockTile* t = tile.Get()) t->InitCorners();
        }
    }
}

BlockTile* BlockGrid::GetBlockTile(int row, int column) const {
    // The size test covers a grid not yet built or whose build failed.
    if (!BlockMap::OnBoard({row, column}) || _tiles.size() != kSize) return nullptr;
    return _tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].Get();
}

Cell BlockGrid::GetTileAt(engine::Vector3 world) const {
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            const BlockTile* tile = GetBlockTile(row, column);
            // Rectangles include their edges, so a point on a shared edge lies in both tiles and
            // the one scanned first wins, the upper or left one. Over a disabled tile the search
            // ends in kNoCell, which the fit test refuses.
            if (tile && tile->Enabled() && tile->Contains(world)) return {row, column};
        }
    }
    return kNoCell;
}

}  // namespace games::block
