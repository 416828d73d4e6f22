#pragma once
// Game2048Touch: the touch surface over the 2048 board. It raises OnPointDown, OnPointMove and
// OnPointUp with the pointer's event from the engine's down, move and up callbacks; drags and
// leaving the surface raise nothing. Main thread only.

#include "engine/core/listener_list.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

namespace games::game2048 {

class Game2048Touch : public engine::UIBehaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerMoveHandler {
    TOVEX_COMPONENT_TYPE()

public:
    Game2048Touch() = default;

    engine::ListenerList<const engine::PointerEventData&> OnPointDown;
    engine::ListenerList<const engine::PointerEventData&> OnPointMove;
    engine::ListenerList<const engine::PointerEventData&> OnPointUp;

    void OnPointerDown(engine::PointerEventData& e) override { OnPointDown.Invoke(e); }
    void OnPointerMove(engine::PointerEventData& e) override { OnPointMove.Invoke(e); }
    void OnPointerUp(engine::PointerEventData& e) override { OnPointUp.Invoke(e); }
};

}  // namespace games::game2048
