/*
 * Translates two input sources into callbacks: pointer events sent to this object, and the left
 * mouse button polled in Update. Both write the same _touch and _moved flags, which a press resets
 * and which decide whether later movement or a click is reported. An unset callback is skipped,
 * but the flags still change.
 */
#include "hub/base/game_touch_pad.h"

#include <cmath>

#include "engine/ui/input.h"

namespace hub {

const engine::TypeInfo& GameTouchPad::StaticType() {
    // The callbacks are set at run time and the press state is transient: a copy starts idle.
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<GameTouchPad>("GameTouchPad", &engine::Behaviour::StaticType());
    return info;
}

void GameTouchPad::OnPointerDown(engine::PointerEventData& e) {
    _touch = true;
    _moved = false;
    if (OnTouchDown) OnTouchDown(e);
}

void GameTouchPad::OnPointerUp(engine::PointerEventData& e) {
    _touch = false;
    if (OnTouchUp) OnTouchUp(e);
}

void GameTouchPad::OnPointerExit(engine::PointerEventData& e) {
    // Leaving counts as a release: further drags are ignored until the next press.
    _touch = false;
    if (OnTouchUp) OnTouchUp(e);
}

void GameTouchPad::OnDrag(engine::PointerEventData& e) {
    if (!_touch) return;
    _moved = true;
    if (OnTouchMove) OnTouchMove(e);
}

void GameTouchPad::OnPointerClick(engine::PointerEventData& e) {
    if (_moved) return;
    if (OnTouchClick) OnTouchClick(e);
}

void GameTouchPad::Update() {
    const engine::Vector2 mouse = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        _touch = true;
        _moved = false;
        _touchPos = {mouse.x, mouse.y, 0};
        if (OnMouseDown) OnMouseDown(mouse);
    } else if (engine::Input::GetMouseButton(0) && _touch) {
        // An offset of (6, 8) is exactly 10 pixels and does not count yet. Once set, the flag
        // holds until the next press, so moves back near the start are still reported.
        if (!_moved && std::hypot(mouse.x - _touchPos.x, mouse.y - _touchPos.y) > kMoveThreshold) _moved = true;
        if (_moved && OnMouseMove) OnMouseMove(mouse);
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        if (OnMouseUp) OnMouseUp(mouse);
        if (!_moved && OnMouseClick) OnMouseClick(mouse);
    }
}

}  // namespace hub
