#pragma once
// InputSink: where the window (and --script runs) deliver pointer, key and text events. The UI's
// event system implements it; the back ends only translate device events. Positions are screen
// pixels with the origin at the bottom-left, as Camera's screen points.

#include <string>

#include "engine/core/math.h"

namespace engine {

enum class PointerAction { Down, Move, Up, Cancel };

struct PointerEvent {
    PointerAction action = PointerAction::Move;
    // The mouse is pointer -1; each finger has its own non-negative id for the length of its touch.
    int pointerId = -1;
    Vector2 position;
    bool pressed = false;  // a button or finger is down during a Move
};

// Keys by SDL key code (SDLK_*), so back ends and scripts share one numbering.
struct KeyEvent {
    int keyCode = 0;
    bool down = true;
    bool repeat = false;
};

class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void OnPointer(const PointerEvent& event) = 0;
    // Wheel steps, positive upward / rightward, at the pointer's last position.
    virtual void OnScroll(Vector2 delta, Vector2 position) = 0;
    virtual void OnKey(const KeyEvent& event) = 0;
    // UTF-8 text typed since the last event (SDL text input, or a script's typed text).
    virtual void OnTextInput(const std::string& utf8) = 0;
};

}  // namespace engine
