#pragma once
// NumberPuzzleItem: one pooled tile of the number puzzle: its image (`bg`, with the number's text
// as a child, so both scale together) and its number. The tile carrying n² is the blank: its image
// hidden, its text empty. A slide remembers the tile's local position, moves its cell one step
// and glides it one tile over 0.2 s. Tweens are linked to the tile's object and stop when it is
// reset (back to its pool). Main thread only.

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/logic/numberpuzzle/number_puzzle_game.h"
#include "hub/base/node_base.h"

namespace games::numberpuzzle {

class NumberPuzzleItem : public hub::NodeBase {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kGlideSeconds = 0.2f;
    static constexpr float kHideSeconds = 0.3f;

    NumberPuzzleItem() = default;

    engine::Ref<engine::Image> bg;      // the tile's image; part of the tile, not owned
    engine::Ref<fw::MyTMP> number;      // its number, a child of the image

    Cell posIndex;     // the current cell
    Cell right;        // the home cell
    bool isEmpty = false;
    int num = 0;       // n² for the blank

    Cell rightPosIndex() const { return right; }

    // Carries `number` on a board of edge n; n² makes the tile the blank.
    void Init(int number, int n);
    // Not the blank, tweens stopped, text empty, image at scale 0 and hidden.
    void Reset() override;
    // Image at scale 1, shown unless the blank, then the node's 0.5 s fade-in.
    void Show();
    // The image shrinks to 0 over 0.3 s.
    void Hide();
    // Remembers the local position a glide starts from.
    void StartMove();
    // The cell one step in `direction` (0 left, 1 right, 2 up, 3 down).
    void EndMove(int direction);
    // Glides to the remembered position plus `offset` over 0.2 s; the wait ends with the glide,
    // or at once, silently, when `token` is cancelled.
    engine::Task<> EndMoveAnim(engine::Vector2 offset, engine::CancellationToken token);
    bool IsRight() const { return posIndex == right; }
    bool ImageShown() const;

private:
    void StopTweens();

    engine::Vector3 _originPos;
};

}  // namespace games::numberpuzzle
