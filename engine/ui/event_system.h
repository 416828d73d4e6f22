#pragma once
// EventSystem: the runtime's pointer and keyboard dispatcher (one per runtime, made on first use).
//
// The back end (and scripted runs) inject device events; they queue and are dispatched, in order,
// in the frame's EarlyUpdate phase, which also updates the polled input state (Input). Pointer
// events go to the topmost raycast target under the pointer, found through every enabled graphic
// raycaster: overlay canvases first, then by camera depth, sorting layer, sorting order and draw
// depth. For each pointer:
//  - down: the first down handler from the hit object upward takes the press (else the first click
//    handler); the first drag handler upward is the drag candidate and gets
//    initialise-potential-drag;
//  - move: enter/exit along the hovered chain; once the pointer is down and has moved
//    pixelDragThreshold pixels from the press (or at once without useDragThreshold) the candidate
//    gets begin-drag, then drag on every move; a press holder that is not the dragged object gets
//    up at the drag's start and no click;
//  - up: up to the press holder wherever the pointer is; click when released over the press
//    holder's own click handler and no drag began; drop to the object under the pointer and
//    end-drag to the dragged one when a drag ran.
// The event system is the runtime's input sink and installs the input hub's locator for UI nodes
// (the screen point of a rect's centre). Each touch is its own pointer (only the first finger down while the screen's multi-touch is
// off); the mouse is one pointer per button.

#include <map>
#include <string>
#include <vector>

#include "engine/core/input_sink.h"
#include "engine/core/runtime.h"
#include "engine/ui/input.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class GraphicRaycaster;

class EventSystem : public RuntimeService, public InputSink {
public:
    explicit EventSystem(Runtime& runtime);
    ~EventSystem() override;

    // The current runtime's event system (made on first use).
    static EventSystem& Get();

    // Device input, queued for the next EarlyUpdate phase.
    void InjectPointerDown(int pointerId, Vector2 screen, PointerButton button = PointerButton::Left);
    void InjectPointerMove(int pointerId, Vector2 screen);
    void InjectPointerUp(int pointerId, Vector2 screen, PointerButton button = PointerButton::Left);
    // The touch ended without a release (the system took it): no click, drags end.
    void InjectPointerCancel(int pointerId);
    // Wheel steps, positive upward / rightward, at the mouse's position.
    void InjectScroll(Vector2 delta, Vector2 screen);
    void InjectKey(int keyCode, bool down);
    void InjectTextInput(const std::string& utf8);
    // Dispatches the queued input now (the EarlyUpdate hook calls it).
    void ProcessQueued();

    // The runtime's input sink (set in the input hub while this event system exists): device and
    // script events queue as the Inject calls above.
    void OnPointer(const PointerEvent& event) override;
    void OnScroll(Vector2 delta, Vector2 position) override { InjectScroll(delta, position); }
    void OnKey(const KeyEvent& event) override { InjectKey(event.keyCode, event.down); }
    void OnTextInput(const std::string& utf8) override { InjectTextInput(utf8); }
    // Whether the selected object takes typed text (the window starts SDL text input then).
    bool WantsTextInput() const;

    // Pixels a pressed pointer must move before a drag begins.
    int pixelDragThreshold = 10;

    // Every graphic under the screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen);
    // Whether the pointer is over a raycast target.
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    // The state of a pointer, or nullptr when it never appeared.
    const PointerEventData* Pointer(int pointerId) const;

    // The selected object receives typed text and keys (ITextInputHandler). Selecting sends
    // deselect to the previous one and select to the new one.
    SceneObject* SelectedGameObject() const { return m_Selected.Get(); }
    void SetSelectedGameObject(SceneObject* object);

    void AddRaycaster(GraphicRaycaster& r);
    void RemoveRaycaster(GraphicRaycaster& r);

    InputState& State() { return m_Input; }

private:
    enum class Kind { Down, Move, Up, Cancel, Scroll, Key, Text };
    struct Queued {
        Kind kind;
        int pointerId = 0;
        PointerButton button = PointerButton::Left;
        Vector2 position;
        int keyCode = 0;
        bool down = false;
        std::string text;
        Vector2 delta;  // wheel steps
    };

    PointerEventData& Data(int key, PointerButton button);
    void Dispatch(const Queued& q);
    void ProcessDown(PointerEventData& e);
    void ProcessMove(PointerEventData& e, Vector2 position);
    void ProcessUp(PointerEventData& e, bool cancelled);
    void UpdateHover(PointerEventData& e, SceneObject* newEnter);
    void Raycast(PointerEventData& e);
    bool AcceptsTouch(int pointerId, bool down);

    Runtime& m_Runtime;
    int m_Hook = 0;
    std::vector<Queued> m_Queue;
    std::map<int, PointerEventData> m_Pointers;
    std::vector<GraphicRaycaster*> m_Raycasters;
    Ref<SceneObject> m_Selected;
    InputState m_Input;
    int m_PrimaryTouch = -1;  // the finger that owns input while multi-touch is off
};

}  // namespace engine
