#pragma once
// SeaBattleItem: one pooled cell of a sea battle grid ("SeaBattleItem" template): its image, the
// miss mark and the hit mark, with the template's colours. While placing, a cell is tinted by the
// ships over it; in the battle it shows whether it was shot, hit or belongs to a sunk ship, dimmed
// while its own side is about to fire. Marks grow in over 0.1 s; every tween is linked to the
// cell's object. Main thread only.

#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "hub/base/node_base.h"

namespace games::seabattle {

class SeaBattleItem : public hub::NodeBase {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kMarkSeconds = 0.1f;

    SeaBattleItem() = default;

    // Parts of the cell's template, not owned.
    engine::Ref<engine::Image> image;  // the cell
    engine::Ref<engine::Image> empty;  // the miss mark
    engine::Ref<engine::Image> bomb;   // the hit mark
    engine::Color normal{0.85f, 0.93f, 1, 1};
    engine::Color putRed{0.93f, 0.55f, 0.55f, 1};
    engine::Color putBlue{0.55f, 0.7f, 0.95f, 1};
    engine::Color green{0.45f, 0.8f, 0.45f, 1};
    engine::Color red{0.9f, 0.2f, 0.2f, 1};

    void Init(bool redSide);
    // A new game: unshot, no marks, the normal colour at 0.7.
    void Reset() override;
    void UpdateToNormal(float alpha);
    void UpdateToRed();
    void UpdateToGreen();
    // The side's own colour: putRed on red's board, putBlue on the others.
    void UpdateToPink();
    // The turn dimming: `self` when this cell's side is about to fire.
    void UpdateSelfTurn(bool self);
    // Shot: a miss shows its mark (black at 0.4, growing in while the cell shrinks away), a hit the
    // normal colour at 0.9 and the hit mark.
    void OpenItem(bool hit);
    // A cell of a ship just sunk: the cell fades out, the hit mark stays.
    void PlayDesotryAnim();
    void UpdateEmptyAlpha(float alpha);
    // The hit mark draws at `order` above the panel's own (over the ships of its board).
    void UpdateSortingOrder(int order);
    // The cell's world width and height.
    engine::Vector2 GetItemSize() const;
    // Whether a world point lies in the cell's world rectangle (edges included).
    bool CheckTouchedShip(engine::Vector3 point) const;

    bool IsOpened() const { return _opened; }
    bool HasShip() const { return _hasShip; }
    bool IsDestroyed() const { return _destory; }

private:
    void SetImage(engine::Color c, float alpha);

    bool _red = false;
    bool _opened = false;
    bool _hasShip = false;
    bool _destory = false;
};

}  // namespace games::seabattle
