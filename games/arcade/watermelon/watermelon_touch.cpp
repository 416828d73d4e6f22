/*
 * Relays presses to the three listener lists. InitTouch has to run first, as presses before it are
 * ignored. The panel's state is read at the press alone, so moves and the release still go out
 * after the game leaves Gaming.
 */
#include "games/arcade/watermelon/watermelon_touch.h"

#include "engine/core/field_table.h"
#include "engine/ui/pointer_event_data.h"

namespace games::watermelon {

const engine::TypeInfo& WatermelonTouch::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<WatermelonTouch>("WatermelonTouch", &engine::Behaviour::StaticType());
    return info;
}

void WatermelonTouch::InitTouch(hub::SubGameBasePanel& panel) {
    _panel = engine::Ref<hub::SubGameBasePanel>(&panel);
    _init = true;
    // A press still held when the area is set up again is dropped, so its release is not relayed.
    _touch = false;
}

void WatermelonTouch::OnPointerDown(engine::PointerEventData& e) {
    const hub::SubGameBasePanel* panel = _panel.Get();
    if (!_init || !panel || panel->gameState != hub::GameState::Gaming) return;
    _touch = true;
    OnTouchDown.Invoke(e.position);
}

void WatermelonTouch::OnPointerUp(engine::PointerEventData& e) {
    if (!_touch) return;
    _touch = false;
    OnTouchUp.Invoke(e.position);
}

void WatermelonTouch::OnPointerMove(engine::PointerEventData& e) {
    if (_touch) OnTouchMove.Invoke(e.position);
}

void WatermelonTouch::OnDrag(engine::PointerEventData& e) {
    if (_touch) OnTouchMove.Invoke(e.position);
}

}  // namespace games::watermelon
