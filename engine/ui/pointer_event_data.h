#pragma once
// PointerEventData: the state of one pointer (the mouse, one per button, or one finger), handed
// to every pointer handler. Positions are screen pixels, origin bottom-left. The handles name the
// objects that took part: the object hovered (pointerEnter), the one that took the press
// (pointerPress, the down handler or else the click handler), the one dragged (pointerDrag).

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/raycast_result.h"

namespace engine {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// Pointer id of the mouse (its left button; the right and middle buttons are -2 and -3). Touches
// use their finger ids, 0 and up.
inline constexpr int kMousePointerId = -1;

class PointerEventData {
public:
    int pointerId = kMousePointerId;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;
    Vector2 scrollDelta;    // wheel steps, positive up / right
    int clickCount = 0;
    double clickTime = 0;   // unscaled seconds of the last press
    bool dragging = false;
    bool useDragThreshold = true;
    bool eligibleForClick = false;
    bool pressed = false;   // button or finger is down

    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> rawPointerPress;  // the object hit by the press, handler or not
    Ref<SceneObject> lastPress;
    Ref<SceneObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<SceneObject>> hovered;  // the pointerEnter chain up to the root

    const Camera* EnterEventCamera() const { return pointerCurrentRaycast.eventCamera; }
    const Camera* PressEventCamera() const { return pointerPressRaycast.eventCamera; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }

    // A handler may mark the event used; the event system clears the mark for each event.
    bool used = false;
    void Use() { used = true; }
};

}  // namespace engine
