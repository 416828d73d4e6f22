#pragma once
// YazyDice: one die of the five-dice game. Its face is a skeletal animation with the skins "P1"
// to "P6" (one per face) and the 0.33 s clip "animation" played once per roll; a blank die shows
// before the first roll of a turn, and a held marker while the die is held. A tap raises
// OnDiceTouched with the die; the board decides whether it holds (the rules refuse a die not
// rolled this turn, and the board refuses taps on the computer's dice). The roll's 0.33 s is a
// task of the die, so it ends with it. Main thread only.

#include "engine/anim/skeleton_animation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "games/versus/fivedice/yazy_flash.h"

namespace games::fivedice {

class YazyDice : public engine::Behaviour, public engine::IPointerClickHandler {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kRollSeconds = 0.33f;
    static constexpr const char* kAnimation = "animation";

    YazyDice() : engine::Behaviour(engine::kHookNone) {}

    // Parts of the die's layout (not owned).
    engine::Ref<engine::CanvasGroup> background;  // the blank die
    engine::Ref<engine::Image> select;            // the held marker
    engine::Ref<engine::SkeletonAnimation> dice;  // the face
    engine::Ref<YazyFlash> particle;
    engine::Ref<YazyFlash> particle2;

    engine::ListenerList<YazyDice*> OnDiceTouched;

    // A new turn: not rolled, not held, not animating, the face hidden and the blank die shown;
    // botMode ignores taps (the computer's dice).
    void Reset(bool botMode);
    // Rolls onto `value` (1 to 6): the face of that skin shows and animates for 0.33 s.
    void DoDiceRoll(int value);
    // Shows or hides the held marker.
    void ShowSelected(bool selected);
    // The five-of-a-kind celebration: both effects.
    void PlayFullAnim();

    void OnPointerClick(engine::PointerEventData& e) override;

    bool IsSelected() const { return _selected; }
    bool IsAniming() const { return _animing; }
    bool IsRolled() const { return _rolled; }
    bool IsBotMode() const { return _botMode; }
    int DiceValue() const { return _value; }

private:
    engine::Task<> RollRoutine();

    bool _selected = false;
    bool _animing = false;
    bool _rolled = false;
    bool _botMode = false;
    int _value = 0;
    int _rolls = 0;  // rolls begun, so a stale roll's end changes nothing
};

}  // namespace games::fivedice
