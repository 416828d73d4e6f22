#pragma once
// InputSink: where the window (and --script runs) deliver pointer, key and text events. The UI's
// event system implements it; the back ends only translate device events. Positions are screen
// pixels with the origin at the bottom-left, as Camera's screen points.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/runtime.h"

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

class SceneObject;

// The runtime's input routing: the one sink that device and script events go to (the UI's event
// system sets itself), and how a script finds the screen point of a named node. Not owning: a
// sink clears itself (SetSink(nullptr)) before it goes away.
class InputHub : public RuntimeService {
public:
    explicit InputHub(Runtime&) {}
    InputSink* Sink() const { return m_Sink; }
    void SetSink(InputSink* sink) { m_Sink = sink; }
    // Clears the sink only if it is still `sink`.
    void ReleaseSink(InputSink* sink) {
        if (m_Sink == sink) m_Sink = nullptr;
    }

    // Screen point (pixels, origin bottom-left) of a node, for taps on named nodes. Layers that
    // know better (UI rectangles) install their own; nullopt when the node is not on screen.
    using Locator = std::function<std::optional<Vector2>(const SceneObject&)>;
    void SetLocator(Locator locator) { m_Locator = std::move(locator); }
    const Locator& GetLocator() const { return m_Locator; }

private:
    InputSink* m_Sink = nullptr;
    Locator m_Locator;
};

}  // namespace engine
