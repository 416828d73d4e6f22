#pragma once
// Polled input: keys, mouse buttons and touches as they stand this frame ("down" and "up" are
// true only in the frame the change was dispatched). Fed by the event system from injected
// device events, so back ends and scripted runs give the same readings. Keys are SDL key codes.

#include <set>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    // Called at the start of each frame's dispatch: this frame's downs and ups start empty,
    // ended touches leave and the others turn stationary.
    void BeginFrame();
    void KeyChanged(int keyCode, bool down);
    void ButtonChanged(int button, bool down);
    void MouseMoved(Vector2 position) { m_MousePosition = position; }
    void Scrolled(Vector2 delta) { m_Scroll += delta; }
    void TouchChanged(int fingerId, Vector2 position, TouchPhase phase);

    bool Key(int keyCode) const { return m_Held.count(keyCode) != 0; }
    bool KeyDown(int keyCode) const { return m_Down.count(keyCode) != 0; }
    bool KeyUp(int keyCode) const { return m_Up.count(keyCode) != 0; }
    bool Button(int button) const { return m_ButtonHeld.count(button) != 0; }
    bool ButtonDown(int button) const { return m_ButtonDown.count(button) != 0; }
    bool ButtonUp(int button) const { return m_ButtonUp.count(button) != 0; }
    Vector2 MousePosition() const { return m_MousePosition; }
    Vector2 ScrollDelta() const { return m_Scroll; }
    const std::vector<Touch>& Touches() const { return m_Touches; }

private:
    std::set<int> m_Held, m_Down, m_Up;
    std::set<int> m_ButtonHeld, m_ButtonDown, m_ButtonUp;
    Vector2 m_MousePosition;
    Vector2 m_Scroll;
    std::vector<Touch> m_Touches;
};

// Static readings of the current runtime's input.
struct Input {
    static bool GetKey(int keyCode);
    static bool GetKeyDown(int keyCode);
    static bool GetKeyUp(int keyCode);
    // Buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    static Vector2 MouseScrollDelta();
    static int TouchCount();
    // Touch `index` (0 .. TouchCount()-1); a default touch when out of range.
    static Touch GetTouch(int index);
    // The screen's multi-touch flag: while off, only the first finger down is a pointer.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace engine
