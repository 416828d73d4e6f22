#pragma once
// InRowTouch: the pointer relay over the four-in-a-row board. It forwards the pointer's down, up,
// move and exit over its area to its four lists; the board listens to all four. Main thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_event_data.h"

namespace games::fourinrow {

class InRowTouch : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerMoveHandler,
                   public engine::IPointerExitHandler {
    TOVEX_COMPONENT_TYPE()

public:
    InRowTouch() : engine::Behaviour(engine::kHookNone) {}

    engine::ListenerList<engine::PointerEventData&> OnTouchDown;
    engine::ListenerList<engine::PointerEventData&> OnTouchUp;
    engine::ListenerList<engine::PointerEventData&> OnTouchMove;
    engine::ListenerList<engine::PointerEventData&> OnTouchExit;

    void OnPointerDown(engine::PointerEventData& e) override { OnTouchDown.Invoke(e); }
    void OnPointerUp(engine::PointerEventData& e) override { OnTouchUp.Invoke(e); }
    void OnPointerMove(engine::PointerEventData& e) override { OnTouchMove.Invoke(e); }
    void OnPointerExit(engine::PointerEventData& e) override { OnTouchExit.Invoke(e); }
};

}  // namespace games::fourinrow
