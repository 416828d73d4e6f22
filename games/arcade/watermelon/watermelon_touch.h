#pragma once
// WatermelonTouch: the touch area over the fruit box. A press that begins on it while the page is
// Gaming is relayed (down, every move and drag, up) as screen positions; a press that begins in
// any other state is ignored to its end, even if the state becomes Gaming meanwhile. Leaving the
// area does nothing. Main thread only.

#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::watermelon {

class WatermelonTouch : public engine::UIBehaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerMoveHandler,
                        public engine::IDragHandler,
                        public engine::IPointerExitHandler {
    TOVEX_COMPONENT_TYPE()

public:
    engine::ListenerList<engine::Vector2> OnTouchDown;
    engine::ListenerList<engine::Vector2> OnTouchMove;
    engine::ListenerList<engine::Vector2> OnTouchUp;

    void InitTouch(hub::SubGameBasePanel& panel);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerMove(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& /*e*/) override {}

    bool Touching() const { return _touch; }

private:
    bool _init = false;
    bool _touch = false;
    engine::Ref<hub::SubGameBasePanel> _panel;
};

}  // namespace games::watermelon
