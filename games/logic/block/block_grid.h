#pragma once
// The block puzzle's 9 × 9 background: BlockGrid builds its 81 BlockTiles from the pool
// "BlockTilePool" under itself (its grid layout places them nine to a row in creation order, row 0
// at the top) in a checkerboard of 3 × 3 boxes, hides the Hard centre, and keeps each tile's world
// hit rectangle, read once the layout has placed them. The rule engine finds the tile under a
// piece cell through these rectangles. Main thread only.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "games/logic/block/block_map.h"
#include "hub/base/ui_component_base.h"
#include "hub/game_difficulty.h"

namespace games::block {

class BlockTile : public hub::UIComponentBase {
    TOVEX_COMPONENT_TYPE()

public:
    BlockTile() = default;

    engine::Ref<engine::Image> block;  // the tile's image (its template's; not owned)

    void Init(int row, int column, engine::Color color);
    // A disabled Hard centre tile: its image hidden.
    void InitHardTile(int row, int column);
    // Reads the world rectangle of the tile.
    void InitCorners();
    // The world point lies in the hit rectangle, edges included.
    bool Contains(engine::Vector3 world) const {
        return world.x >= _minX && world.x <= _maxX && world.y >= _minY && world.y <= _maxY;
    }
    bool Enabled() const { return _enable; }
    int Row() const { return _x; }
    int Column() const { return _y; }
    float MinX() const { return _minX; }
    float MaxX() const { return _maxX; }
    float MinY() const { return _minY; }
    float MaxY() const { return _maxY; }
    // The centre of the tile in world space.
    engine::Vector3 Center() const;

private:
    int _x = 0, _y = 0;
    bool _enable = true;
    float _minX = 0, _maxX = 0, _minY = 0, _maxY = 0;
};

class BlockGrid : public hub::UIComponentBase {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kPoolName = "BlockTilePool";

    BlockGrid() = default;

    engine::Color tileColor1{0.96f, 0.9f, 0.82f, 1};
    engine::Color tileColor2{0.9f, 0.82f, 0.72f, 1};

    // Builds the 81 tiles once (a second call only re-marks the Hard centre for `difficulty`).
    void InitTiles(hub::GameDifficulty difficulty);
    void InitCorners();
    // The tile at (row, column), or null.
    BlockTile* GetBlockTile(int row, int column) const;
    // The first enabled tile, in row-major order, whose hit rectangle holds the world point.
    Cell GetTileAt(engine::Vector3 world) const;

private:
    std::vector<std::vector<engine::Ref<BlockTile>>> _tiles;
    hub::GameDifficulty _difficulty = hub::GameDifficulty::Easy;
};

}  // namespace games::block
