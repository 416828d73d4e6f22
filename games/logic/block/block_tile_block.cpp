/*
 * Holds one piece and moves it between rest, finger and board. Init fills it with pooled cells,
 * and the layout method places them around the piece's centre for whichever size and gap it is
 * given. Dragging moves the holder's own transform while the cells' local positions carry the
 * centring and the lift, so the two can be animated apart. A piece ends in one of two ways: Reset
 * returns its cells to the pool, or CleanItems lets go of cells that the board has taken.
 */
#include "games/logic/block/block_tile_block.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_tools.h"

namespace games::block {

const engine::TypeInfo& BlockTileBlock::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<BlockTileBlock>("BlockTileBlock", &hub::UIComponentBase::StaticType());
    return info;
}

// Expects an empty holder: the shape is replaced, but cells are appended to those already held.
void BlockTileBlock::Init(const Shape& shape, int order) {
    _points = shape;
    for (Offset o : shape) {
        engine::SceneObject* object = fw::SceneObjectPoolMgr::S()->Allocate(BlockTileBlockItem::kPoolName);
        BlockTileBlockItem* item = object ? object->GetComponent<BlockTileBlockItem>() : nullptr;
        if (!item) {
            engine::log::Error("BlockTileBlock: the pool {} gave no cell: the piece is not drawn",
                               BlockTileBlockItem::kPoolName);
            // Cells taken so far stay and are still laid out. _points keeps the full shape, so
            // they are centred as if the piece were complete.
            break;
        }
        object->GetTransform().SetParent(&GetTransform(), false);
        object->GetTransform().SetAsLastSibling();
        fw::UITools::SetSceneObjectLayer(*object, Owner().Layer());
        object->SetActive(true);
        item->Init(order, o.x, o.y);
        _items.emplace_back(item);
    }
    // Positions are set without a tween while the cells are still transparent, so the entry plays
    // with each cell in its place.
    UdpateBlocksPosition(kRestSize, kRestGap, 0, false);
    for (const auto& ref : _items) {
        if (BlockTileBlockItem* item = ref.Get()) item->PlayEnterAnim();
    }
}

// Three cells in a row at size 50 and gap 5 lie at x 0, 55 and 110, which gives a centre of 55;
// the layout then puts them at -55, 0 and 55.
engine::Vector2 BlockTileBlock::GetOffset(float size, float gap) const {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (Offset o : _points) {
        const float px = static_cast<float>(o.x) * (size + gap), py = static_cast<float>(o.y) * (size + gap);
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }
    return {(minX + maxX) / 2, (minY + maxY) / 2};
}

// For a column of three at the lifted pitch of 110, the centre is at 110 and the top cell at 220,
// so the reach is 110.
float BlockTileBlock::GetTouchOffsetY(float size, float gap) const {
    const float cy = GetOffset(size, gap).y;
    float reach = 0;
    for (Offset o : _points) reach = std::max(reach, static_cast<float>(o.y) * (size + gap) - cy);
    return reach;
}

void BlockTileBlock::UdpateBlocksPosition(float size, float gap, float offset, bool animate) {
    const engine::Vector2 centre = GetOffset(size, gap);
    for (const auto& ref : _items) {
        BlockTileBlockItem* item = ref.Get();
        if (!item) continue;
        const float x = static_cast<float>(item->X()), y = static_cast<float>(item->Y());
        // The place comes from the cell's own offset, not its index in _items, so a destroyed cell
        // leaves a gap and does not shift the others.
        const engine::Vector3 at{x * size + x * gap - centre.x, y * size + y * gap - centre.y + offset, 0};
        engine::Transform& t = item->GetTransform();
        if (animate) {
            engine::DoLocalMove(t, at, kBackSeconds);
        } else {
            t.SetLocalPosition(at);
        }
    }
}

void BlockTileBlock::MoveTo(engine::Vector3 world) {
    engine::Transform& t = GetTransform();
    // Stops a return started by CancelTouch, which would pull the holder away from the finger. The
    // cells' own tweens are not touched, so the lift goes on during a drag.
    engine::Tweens::KillTweensOf(&t);
    const engine::Transform* parent = t.Parent();
    engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    local.z = 0;
    t.SetLocalPosition(local);
}

void BlockTileBlock::ShowTouched(engine::Vector3 world) {
    MoveTo(world);
    for (const auto& ref : _items) {
        if (BlockTileBlockItem* item = ref.Get()) item->ShowTouchMode();
    }
    // Reach plus kLift puts the centre of the lowest cell 100 units above the touch point,
    // whatever the piece's height. For the column of three the offset is 210, and the cells sit at
    // 100, 210 and 320.
    UdpateBlocksPosition(kLiftedSize, kLiftedGap, GetTouchOffsetY(kLiftedSize, kLiftedGap) + kLift, true);
}

void BlockTileBlock::UpdateBlockPosition(engine::Vector3 world) { MoveTo(world); }

void BlockTileBlock::CancelTouch() {
    engine::Transform& t = GetTransform();
    engine::Tweens::KillTweensOf(&t);
    engine::DoLocalMove(t, {0, 0, 0}, kBackSeconds);
    for (const auto& ref : _items) {
        if (BlockTileBlockItem* item = ref.Get()) item->BackToHolderMode();
    }
    UdpateBlocksPosition(kRestSize, kRestGap, 0, true);
}

// Recolours just the cells held now. A later Init enters its cells in their normal colour, so this
// has to be called again after a refill.
void BlockTileBlock::UpdateCanTouch(bool touch) {
    _touch = touch;
    for (const auto& ref : _items) {
        if (BlockTileBlockItem* item = ref.Get()) item->UpdateTouchMode(touch);
    }
}

void BlockTileBlock::Reset() {
    for (const auto& ref : _items) {
        if (BlockTileBlockItem* item = ref.Get()) item->Reset();
    }
    // The references are dropped because the pool may hand the same cells to another piece.
    _items.clear();
    _points.clear();
    engine::Transform& t = GetTransform();
    engine::Tweens::KillTweensOf(&t);
    t.SetLocalPosition({0, 0, 0});
}

// Once the list is empty, a later Reset cannot send cells that now belong to the board back to the
// pool.
void BlockTileBlock::CleanItems() {
    _items.clear();
    _points.clear();
}

// Destroyed cells are left out, so the result can be shorter than Points() and its indexes need
// not match.
std::vector<BlockTileBlockItem*> BlockTileBlock::GetBlockItems() const {
    std::vector<BlockTileBlockItem*> items;
    for (const auto& ref : _items) {
        if (BlockTileBlockItem* item = ref.Get()) items.push_back(item);
    }
    return items;
}

}  // namespace games::block
