#pragma once
// BlockTileBlockItem: one pooled cell of a block puzzle piece. It rests in its holder at half size
// with a small drop shadow, is lifted to full size with a longer shadow, shows a ghost on the tile
// where it would land (the board preview), turns white while the dragged piece would clear it,
// sits on the board at full size without shadow, and plays its clearing effect there: a white
// ring that grows and fades while the cell shrinks to nothing, then goes back to its pool 1.5 s
// later.
//
// A cell cleared twice in one drop restarts its effect, and the restart cancels the first pending
// return: the pool takes the cell back once, never after a later piece has taken it out again.
// Every tween and timed step stops when the cell is reset and dies with its object. Main thread
// only.

#include <string_view>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "hub/base/ui_component_base.h"

namespace games::block {

class BlockTileBlockItem : public hub::UIComponentBase {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kPoolName = "BlockTileBlockItemPool";
    static constexpr float kRestScale = 0.5f;
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kResetDelay = 1.5f;  // from the clearing effect to the pool
    static constexpr engine::Vector3 kRestShadow{12, -12, 0};
    static constexpr engine::Vector3 kLiftedShadow{86, -86, 0};

    BlockTileBlockItem() = default;

    // Parts of the cell (its template's; not owned).
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> block;        // the cell image
    engine::Ref<engine::Image> circle;       // the clearing ring
    engine::Ref<engine::Image> shadow;       // the drop shadow
    engine::Ref<engine::Image> blockShadow;  // the ghost shown on the target tile
    engine::Color color{1, 0.62f, 0.11f, 1};
    engine::Color grey{0.7f, 0.7f, 0.7f, 1};

    // The offset in its shape and the base drawing order; fully transparent until it enters.
    void Init(int order, int x, int y);
    int X() const { return _x; }
    int Y() const { return _y; }
    int TargetRow() const { return _tX; }
    int TargetColumn() const { return _tY; }
    void SetTarget(int row, int column) {
        _tX = row;
        _tY = column;
    }

    void PlayEnterAnim();
    void ShowTouchMode();
    void BackToHolderMode();
    void UpdateTouchMode(bool touch);
    // Records the target and shows the ghost at the world point.
    void ShowBlockShadow(engine::Vector3 world, int row, int column);
    void HideBlockShadow();
    bool BlockShadowShown() const;
    void ShowTouchHighlight();
    void HideTouchHighlight();
    bool Highlighted() const { return _highlighted; }
    // On the board: with init (a restored cell) also opaque, in its colour, at full size.
    void ShowToMapMode(bool init);
    // The clearing effect; the cell returns to its pool 1.5 s later. A second effect restarts the
    // first and its wait for the pool.
    void PlayFullAnim();
    // The clearing effect `delay` seconds from now (unless the cell is reset meanwhile).
    void PlayFullAnimAfter(float delay);
    // The clearing effect has started and the cell is not back in its pool yet.
    bool Clearing() const { return _clearing; }
    // Transparent, every step stopped, back to the pool.
    void Reset();

private:
    void SetShown(engine::Image* image, bool on);
    void StopSteps();
    engine::Task<> DelayToReset(engine::CancellationToken token);
    engine::Task<> DelayFullAnim(float delay, engine::CancellationToken token);

    int _order = 0;
    int _x = 0, _y = 0;
    int _tX = -1, _tY = -1;
    bool _highlighted = false;
    bool _clearing = false;
    engine::CancellationTokenSource _steps;   // the pending return to the pool
    engine::CancellationTokenSource _starts;  // pending clearing effects; ended by Reset
};

}  // namespace games::block
