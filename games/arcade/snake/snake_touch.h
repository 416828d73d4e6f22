#pragma once
// SnakeTouch: the snake board's touch area. Every click or tap on it raises OnPointClick with the
// pointer's event. Main thread only.

#include "engine/core/listener_list.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

namespace games::snake {

class SnakeTouch : public engine::UIBehaviour, public engine::IPointerClickHandler {
    TOVEX_COMPONENT_TYPE()

public:
    SnakeTouch() = default;

    engine::ListenerList<const engine::PointerEventData&> OnPointClick;

    void OnPointerClick(engine::PointerEventData& e) override { OnPointClick.Invoke(e); }
};

}  // namespace games::snake
