/*
 * Shows one die and runs its roll as a timed coroutine. DoDiceRoll stores the value, swaps the
 * blank picture for the skinned face and starts RollRoutine, which flips the flags once the clip's
 * time is over. A counter raised by both Reset and DoDiceRoll tells a waiting routine that it is
 * out of date. Taps only raise an event, so held state changes through ShowSelected.
 */
#include "games/versus/fivedice/yazy_dice.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace games::fivedice {

const engine::TypeInfo& YazyDice::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<YazyDice>("YazyDice", &engine::Behaviour::StaticType())
                                             .Field("background", &YazyDice::background)
                                             .Field("select", &YazyDice::select)
                                             .Field("dice", &YazyDice::dice)
                                             .Field("particle", &YazyDice::particle)
                                             .Field("particle2", &YazyDice::particle2);
    return info;
}

void YazyDice::Reset(bool botMode) {
    // Makes a roll still waiting stale: one begun at count 3 wakes to find 4 and leaves the
    // cleared flags alone.
    ++_rolls;
    _selected = false;
    _animing = false;
    _rolled = false;
    _botMode = botMode;
    _value = 0;
    if (engine::CanvasGroup* blank = background.Get()) blank->SetAlpha(1);
    if (engine::SkeletonAnimation* face = dice.Get()) face->Owner().SetActive(false);
    ShowSelected(false);
}

void YazyDice::DoDiceRoll(int value) {
    _value = value;
    if (engine::CanvasGroup* blank = background.Get()) blank->SetAlpha(0);
    // Must be raised before RollRoutine starts, because the routine copies the count as its own
    // number.
    ++_rolls;
    _animing = true;
    if (engine::SkeletonAnimation* face = dice.Get()) {
        face->Owner().SetActive(true);
        if (!face->SetSkin("P" + std::to_string(value))) engine::log::Error("YazyDice: no skin for face {}", value);
        face->SetAnimation(0, kAnimation, false);
    }
    RollRoutine().Forget();
}

engine::Task<> YazyDice::RollRoutine() {
    const int roll = _rolls;
    co_await engine::Delay(kRollSeconds);
    if (roll != _rolls) co_return;
    _animing = false;
    _rolled = true;
}

void YazyDice::ShowSelected(bool selected) {
    // Kept even when no marker is bound, so IsSelected stays right.
    _selected = selected;
    if (engine::Image* marker = select.Get()) marker->Owner().SetActive(selected);
}

void YazyDice::PlayFullAnim() {
    if (YazyFlash* a = particle.Get()) a->Play();
    if (YazyFlash* b = particle2.Get()) b->Play();
}

void YazyDice::OnPointerClick(engine::PointerEventData& /*e*/) {
    if (_botMode) return;
    OnDiceTouched.Invoke(this);
}

}  // namespace games::fivedice
