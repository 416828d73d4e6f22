/*
 * Gates the pointer callbacks with one flag: a press sets it and the first release or exit clears
 * it, so a drag or release without a press raises nothing.
 */
#include "games/logic/block/block_touch_pad.h"

namespace games::block {

const engine::TypeInfo& BlockTouchPad::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<BlockTouchPad>("BlockTouchPad", &engine::Behaviour::StaticType());
    return info;
}

void BlockTouchPad::OnPointerDown(engine::PointerEventData& e) {
    _touch = true;
    OnTouchDown.Invoke(e.position);
}

void BlockTouchPad::OnDrag(engine::PointerEventData& e) {
    if (_touch) OnTouchMove.Invoke(e.position);
}

void BlockTouchPad::OnPointerUp(engine::PointerEventData& e) {
    if (!_touch) return;
    // Cleared before the listeners run, so one that asks Touching() already sees the pad as
    // released.
    _touch = false;
    OnTouchUp.Invoke(e.position);
}

void BlockTouchPad::OnPointerExit(engine::PointerEventData& e) {
    if (!_touch) return;
    _touch = false;
    OnTouchUp.Invoke(e.position);
}

}  // namespace games::block
