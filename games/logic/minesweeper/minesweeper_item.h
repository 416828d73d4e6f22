#pragma once
// MinesweeperItem: one pooled cell of the minesweeper board. It shows the cell's state: closed
// (the `normal` background), flagged (`check` with the flag), opened (a number in its colour, an
// empty cell with nothing, or a mine on `check` tinted red for the hit mine and pink otherwise).
// Flagging plays the flag effect; opening an empty cell with animation plays the open effect; a
// mine opened with animation plays the mine animation (the sound "minesweeper_bom", 3 or 4
// shards, a star and the rings).
//
// While the mine animation plays the cell is raised above its neighbours (last among its
// siblings), so the pieces that fly out are not covered by the cells drawn after it. Every tween
// and timed step stops when the cell is reset (given back to the pool) and dies with its object.
// Main thread only.

#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "framework/ui/widgets/my_tmp.h"
#include "hub/base/node_base.h"

namespace games::minesweeper {

class MinesweeperItem : public hub::NodeBase {
    TOVEX_COMPONENT_TYPE()

public:
    // The mine animation (seconds, units).
    static constexpr float kPieceSeconds = 0.3f;
    static constexpr float kRingsFadeDelay = 0.3f;
    static constexpr float kPiecesHideDelay = 0.35f;  // after the rings' fade-out begins
    static constexpr float kRingDistance = 60;

    MinesweeperItem() = default;

    // Parts of the cell template (not owned).
    engine::Ref<engine::Image> image;       // the background
    engine::Ref<engine::Image> icon;        // the flag or the mine
    engine::Ref<fw::MyTMP> count;           // the number
    engine::Ref<engine::Image> flagEffect;  // a burst behind a new flag
    engine::Ref<engine::Image> openEffect;  // a flash over an opened empty cell
    engine::SpritePtr normal, check, flag, bomb;
    std::vector<engine::Ref<engine::Image>> triangle;  // the shards
    engine::Ref<engine::Image> star;
    std::vector<engine::Ref<engine::Image>> circles;   // the rings

    // A new cell: not the hit mine, `number` stored, closed, the mine animation hidden.
    void Init(int number);
    // Closed and hidden as Init leaves it, every tween and step stopped (back to the pool).
    void Reset() override;
    // Shows `state` (closed 0, opened 1, flagged 2); `animate` plays the opening's effects.
    void UpdateState(int state, bool animate);
    // Marks the cell as the mine that was hit (its opened look turns red).
    void UpdateSelect();

    int Number() const { return _number; }
    int State() const { return _state; }
    int TileType() const { return _number; }
    bool IsMine() const { return _number == -1; }
    bool IsEmpty() const { return _number == 0; }
    bool IsOpened() const { return _state == 1; }
    bool IsFlag() const { return _state == 2; }
    bool IsSelect() const { return _select; }
    // The mine animation is playing.
    bool IsExploding() const { return _exploding; }

    // The colour of a number: 1 "#00C6F2" ... 8 "#FF2054"; any other "#00C6F2".
    static engine::Color GetColorWhitCount(int number);

protected:
    void Awake() override;

private:
    void HidePieces();
    void PlayBurst(engine::Image* effect, float fromScale, float toScale, float fromAlpha, float seconds);
    void PlayBombAnim();
    engine::Task<> BombAnim(engine::CancellationToken token);

    int _number = 0;
    int _state = 0;
    bool _select = false;
    bool _exploding = false;
    engine::CancellationTokenSource _steps;  // cancelled by Reset
};

}  // namespace games::minesweeper
