#pragma once
// Game2048Cell: one pooled tile of the 2048 board. Its tile image (with the value's label as a
// child) is hidden while the cell is empty; a value shows it in the value's colours. A move glides
// the tile image to the destination cell in steps × 0.08 s; on arrival the destination shows its
// new value and this cell's image returns home. A merge pulses the tile (1 → 1.2 → 1 in 0.2 s) and
// vibrates; a merge past the largest value so far also flashes a white disc around the tile and
// plays "game_2048_merge_new" 0.3 s later.
//
// The cell's value changes when a glide starts (leaving) and when one arrives, so two glides
// ending in the same frame give the same picture in either order. Every tween and timed step of a
// cell stops when it is reset (recycled) and dies with its object. Main thread only.

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "framework/ui/widgets/my_tmp.h"
#include "hub/base/node_base.h"

namespace games::game2048 {

class Game2048Cell : public hub::NodeBase {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kStepSeconds = 0.08f;  // a glide's time per cell travelled
    static constexpr float kEnterSeconds = 0.1f;

    Game2048Cell() = default;

    engine::Ref<engine::Image> background;  // the tile image; part of the cell, not owned
    engine::Ref<fw::MyTMP> number;          // the value's label, a child of the tile image
    engine::Ref<engine::Image> anim;        // the new-best flash

    int Number() const { return _number; }
    // The tile image is shown (a value, or a glide on its way).
    bool TileShown() const;

    // Shows `value`; with enter the tile grows from 0 to 1 in 0.1 s.
    void InitNumber(int value, bool enter);
    // Glides the tile image to `destination`, which then shows `value`; `largest` is the largest
    // value before this tile's arrival (a merge past it flashes).
    void PlayMove(Game2048Cell& destination, int value, int steps, int largest);
    // Shows `value`; a changed non-zero value (a merge) pulses, with the flash when it exceeds
    // `largest`.
    void UpdateNumber(int value, int largest);
    // Empty, the tile image hidden at home at scale 1, the flash at scale 0, every step stopped.
    void Reset() override;

    // The tile and label colours of a value (the table's); false for a value the table lacks.
    static bool ColorsOf(int value, engine::Color& tile, engine::Color& label);

protected:
    void Awake() override;

private:
    void ShowValue(int value);
    void EndGlide();
    void PlayUpdateNumberAnim(bool newBest);
    engine::Task<> NewBestSound(engine::CancellationToken token);

    int _number = 0;
    engine::CancellationTokenSource _steps;  // cancelled by Reset
};

}  // namespace games::game2048
