#pragma once
// BlockTileBlock: one of the three piece holders under the block puzzle board. It lays its piece's
// cells (pooled BlockTileBlockItems, one per shape offset, in shape order) out centred on the
// piece's bounding box: at rest at half size with a pitch of 55 units (cells of 50, gaps of 5);
// lifted under the finger at full size with a pitch of 110, raised by the piece's upper reach plus
// 100 units so the finger does not hide it. Main thread only.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "games/logic/block/block_shapes.h"
#include "games/logic/block/block_tile_block_item.h"
#include "hub/base/ui_component_base.h"

namespace games::block {

class BlockTileBlock : public hub::UIComponentBase {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kRestSize = 50, kRestGap = 5;
    static constexpr float kLiftedSize = 100, kLiftedGap = 10, kLift = 100;
    static constexpr float kBackSeconds = 0.2f;

    BlockTileBlock() = default;

    // Fills the holder with the shape's cells (taken from the item pool) and plays their entry.
    void Init(const Shape& shape, int order);
    void UdpateBlocksPosition(float size, float gap, float offset, bool animate);
    // The centre of the shape's bounding box at that pitch (the origin counts as a corner).
    engine::Vector2 GetOffset(float size, float gap) const;
    // How far the piece reaches above its centre at that pitch, at least 0.
    float GetTouchOffsetY(float size, float gap) const;
    // Lifts the piece to the world point.
    void ShowTouched(engine::Vector3 world);
    void UpdateBlockPosition(engine::Vector3 world);
    // Back home at rest size.
    void CancelTouch();
    void UpdateCanTouch(bool touch);
    // Every cell back to its pool.
    void Reset();
    // Forgets the cells without touching them (they went onto the board).
    void CleanItems();
    bool HasBlocks() const { return !_items.empty(); }
    std::vector<BlockTileBlockItem*> GetBlockItems() const;
    const Shape& Points() const { return _points; }
    bool Touch() const { return _touch; }

private:
    void MoveTo(engine::Vector3 world);

    std::vector<engine::Ref<BlockTileBlockItem>> _items;
    Shape _points;
    bool _touch = false;
};

}  // namespace games::block
