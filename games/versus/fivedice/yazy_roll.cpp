/*
 * Shows how many rolls of the turn are used and lets the button through while one remains. Init
 * sets up a side at once, UpdateRoll follows each roll, and UpdateTurn only fades the background,
 * leaving marks and button alone. The button's own interactable state is the single record of
 * whether a roll is allowed; no count is stored here.
 */
#include "games/versus/fivedice/yazy_roll.h"

#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "engine/tween/tweens.h"
#include "framework/ui/tween_kit.h"

namespace games::fivedice {

const engine::TypeInfo& YazyRoll::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<YazyRoll>("YazyRoll", &engine::Behaviour::StaticType())
                                             .Field("background", &YazyRoll::background)
                                             .Field("roll", &YazyRoll::roll)
                                             .Field("count1", &YazyRoll::count1)
                                             .Field("count2", &YazyRoll::count2)
                                             .Field("count3", &YazyRoll::count3)
                                             .Field("countNormal", &YazyRoll::countNormal)
                                             .Field("countRed", &YazyRoll::countRed)
                                             .Field("countBlue", &YazyRoll::countBlue)
                                             .Field("countGrey", &YazyRoll::countGrey)
                                             .Field("red", &YazyRoll::red)
                                             .Field("blue", &YazyRoll::blue)
                                             .Field("grey", &YazyRoll::grey);
    return info;
}

void YazyRoll::Awake() {
    if (fw::MyButton* button = roll.Get()) button->AddListener([this] { OnRoll.Invoke(); });
}

void YazyRoll::Init(bool isRed, int count) {
    if (engine::Image* bg = background.Get()) {
        // A fade still running from UpdateCount or UpdateTurn would go on writing its colour over
        // the one set next, so it is stopped first.
        engine::Tweens::KillTweensOf(bg);
        bg->SetColor(isRed ? red : blue);
    }
    UpdateCount(isRed, count);
    // The button comes on whatever the count, so Init suits the start of a turn and not a turn
    // whose rolls are used up.
    UpdateCanRoll(true);
}

void YazyRoll::UpdateRoll(bool isRed, int count) {
    UpdateCount(isRed, count);
    UpdateCanRoll(count != 3);
}

void YazyRoll::UpdateCount(bool isRed, int count) {
    // A count outside 0 to 3 leaves the marks and the background as they were.
    if (count < 0 || count > 3) return;
    engine::Image* marks[] = {count1.Get(), count2.Get(), count3.Get()};
    for (int k = 0; k < 3; ++k) {
        if (!marks[k]) continue;
        if (count == 3) {
            marks[k]->SetSprite(countGrey);
        } else {
            // For red with count 2, marks 0 and 1 take countRed and mark 2 takes countNormal.
            marks[k]->SetSprite(k < count ? (isRed ? countRed : countBlue) : countNormal);
        }
    }
    if (count == 3) {
        if (engine::Image* bg = background.Get()) fw::TweenKit::DoColor(*bg, grey, kGreySeconds);
    }
}

void YazyRoll::UpdateCanRoll(bool enabled) {
    if (fw::MyButton* button = roll.Get()) button->SetInteractable(enabled);
}

void YazyRoll::UpdateTurn(bool isRed) {
    if (engine::Image* bg = background.Get()) fw::TweenKit::DoColor(*bg, isRed ? red : blue, kTurnSeconds);
}

bool YazyRoll::CanRoll() const {
    // Without a button the answer is false, so a caller need not check the layout first.
    const fw::MyButton* button = roll.Get();
    return button && button->Interactable();
}

}  // namespace games::fivedice
