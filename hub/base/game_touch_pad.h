#pragma once
// GameTouchPad: a touch catcher. Pointer events of its object become touch callbacks (a click
// is dropped once the pointer dragged); the mouse's left button, read each frame, becomes mouse
// callbacks, with a move counted once the mouse is more than 10 pixels from where it was pressed
// (and a click on release only when it never moved). Positions are screen pixels. Main thread only.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/ui/event_handlers.h"

namespace hub {

class GameTouchPad : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IDragHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerClickHandler {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kMoveThreshold = 10;  // pixels

    GameTouchPad() : engine::Behaviour(engine::kHookUpdate) {}

    std::function<void(engine::PointerEventData&)> OnTouchDown;
    std::function<void(engine::PointerEventData&)> OnTouchMove;
    std::function<void(engine::PointerEventData&)> OnTouchUp;
    std::function<void(engine::PointerEventData&)> OnTouchClick;
    std::function<void(engine::Vector2)> OnMouseDown;
    std::function<void(engine::Vector2)> OnMouseMove;
    std::function<void(engine::Vector2)> OnMouseUp;
    std::function<void(engine::Vector2)> OnMouseClick;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    bool Touching() const { return _touch; }
    bool Moved() const { return _moved; }

protected:
    void Update() override;

private:
    bool _touch = false;
    bool _moved = false;
    engine::Vector3 _touchPos{};  // screen position of the last mouse press
};

}  // namespace hub
