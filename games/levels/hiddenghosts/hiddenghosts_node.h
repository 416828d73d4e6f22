#pragma once
// HiddenghostsNode: one cell of the hidden-ghosts board, a pooled tile with its background (whose
// colour shows the cell's state) and its icon (a ghost or the miss mark). The board gives it its
// content for the round (Init) and shows what a tap found.
//
// Background states: 1 covered "#152537", 2 hit "#44DC37", 3 miss "#FF6D74", 4 ghost shown
// "#46DCEF", any other opaque white. A new colour replaces a colour tween still running. The timed
// reveal is a task of the node that Reset ends, so a tile back in its pool, or given to the next
// board, is never touched by the round it left. Seconds of scaled time; main thread only.

#include <string_view>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "games/common/random_draw.h"
#include "hub/base/node_base.h"

namespace games::hiddenghosts {

class HiddenghostsNode : public hub::NodeBase {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kStateSeconds = 0.2f;

    HiddenghostsNode() = default;

    engine::Ref<engine::Image> icon;  // part of the tile's template, not owned
    engine::Ref<engine::Image> bg;    // likewise

    static engine::Color StateColor(int state);

    // The cell's content for the round: icon hidden, covered at once.
    void Init(int id, bool correct);
    // The ghost's picture (img_ghosts1..5; a larger id draws one of the five); no ghost: hidden.
    void SetIcon(RandomDraw& random);
    void HiddleIcon();
    void SetBgState(int state, float time);
    // The miss mark on the miss colour.
    void ShowError();
    // The ghost shown on the shown colour now, covered again after `seconds`.
    void ShowCorrectBySeconds(float seconds, RandomDraw& random);
    // Back to an empty covered cell; a reveal still waiting ends.
    void Reset() override;

    int Id() const { return _id; }
    bool Correct() const { return _correct; }
    bool IsBlank() const { return _isBlank; }
    void SetIsBlank(bool blank) { _isBlank = blank; }
    // The state of the background's last change (1 to 4).
    int BgState() const { return _bgState; }

private:
    engine::Task<> HideAfter(float seconds, engine::CancellationToken token);
    void ShowSprite(std::string_view name);

    int _id = 0;
    bool _correct = false;
    bool _isBlank = false;
    int _bgState = 1;
    engine::CancellationTokenSource _reveal;  // the waiting reveal, ended by Reset
};

}  // namespace games::hiddenghosts
