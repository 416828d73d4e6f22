/*
 * Turns device changes into per-frame readings of keys, buttons and touches. BeginFrame drops the
 * last frame's transitions, the change methods then record new ones, and the static Input calls
 * read the result from the event system's state. Held sets persist across frames, while the down
 * and up sets last for one.
 */
#include "engine/ui/input.h"

#include <algorithm>

#include "engine/platform/screen.h"
#include "engine/ui/event_system.h"

namespace engine {

void InputState::BeginFrame() {
    m_Down.clear();
    m_Up.clear();
    m_ButtonDown.clear();
    m_ButtonUp.clear();
    m_Scroll = {};
    // Finished touches must go before the loop below, which would otherwise turn them stationary
    // and keep them.
    std::erase_if(m_Touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : m_Touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void InputState::KeyChanged(int keyCode, bool down) {
    if (down) {
        // Only a newly inserted key counts as down, so repeated down events add no second press. A
        // press and release within one frame sets both down and up, with the key no longer held.
        if (m_Held.insert(keyCode).second) m_Down.insert(keyCode);
    } else if (m_Held.erase(keyCode)) {
        m_Up.insert(keyCode);
    }
}

void InputState::ButtonChanged(int button, bool down) {
    if (down) {
        if (m_ButtonHeld.insert(button).second) m_ButtonDown.insert(button);
    } else if (m_ButtonHeld.erase(button)) {
        m_ButtonUp.insert(button);
    }
}

void InputState::TouchChanged(int fingerId, Vector2 position, TouchPhase phase) {
    auto it = std::find_if(m_Touches.begin(), m_Touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == m_Touches.end()) {
        // A finger that is not being tracked can enter only with Began; its other phases are
        // ignored.
        if (phase != TouchPhase::Began) return;
        m_Touches.push_back({fingerId, position, {}, TouchPhase::Began});
        return;
    }
    // Must run before the position is overwritten. Moves add up within a frame: 10 to 14 to 20
    // gives 10.
    it->deltaPosition += position - it->position;
    it->position = position;
    // A touch that began this frame reads as began until the next frame.
    if (it->phase != TouchPhase::Began || phase == TouchPhase::Ended || phase == TouchPhase::Canceled) it->phase = phase;
}

namespace {
InputState& State() { return EventSystem::Get().State(); }
}  // namespace

bool Input::GetKey(int keyCode) { return State().Key(keyCode); }
bool Input::GetKeyDown(int keyCode) { return State().KeyDown(keyCode); }
bool Input::GetKeyUp(int keyCode) { return State().KeyUp(keyCode); }
bool Input::GetMouseButton(int button) { return State().Button(button); }
bool Input::GetMouseButtonDown(int button) { return State().ButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return State().ButtonUp(button); }
Vector2 Input::MousePosition() { return State().MousePosition(); }
Vector2 Input::MouseScrollDelta() { return State().ScrollDelta(); }
int Input::TouchCount() { return static_cast<int>(State().Touches().size()); }
Touch Input::GetTouch(int index) {
    const auto& t = State().Touches();
    // The default touch has finger 0 and phase Began, so check TouchCount() first to tell it from
    // a real one.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(index)] : Touch{};
}
bool Input::MultiTouchEnabled() { return GetScreen().MultiTouchEnabled(); }
void Input::SetMultiTouchEnabled(bool enabled) { GetScreen().SetMultiTouchEnabled(enabled); }

}  // namespace engine
