#pragma once
// BlockTouchPad: the touch surface over the block puzzle board and its holders. A press raises
// OnTouchDown, a drag while pressed OnTouchMove, the release OnTouchUp; leaving the surface while
// pressed counts as the release (the held piece drops where it is), and the later release raises
// nothing more. Positions are screen pixels. Main thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_event_data.h"

namespace games::block {

class BlockTouchPad : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IDragHandler,
                      public engine::IPointerExitHandler {
    TOVEX_COMPONENT_TYPE()

public:
    BlockTouchPad() : engine::Behaviour(engine::kHookNone) {}

    engine::ListenerList<engine::Vector2> OnTouchDown;
    engine::ListenerList<engine::Vector2> OnTouchMove;
    engine::ListenerList<engine::Vector2> OnTouchUp;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    bool Touching() const { return _touch; }

private:
    bool _touch = false;
};

}  // namespace games::block
