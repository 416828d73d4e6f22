#pragma once
// KeyCodeTracker: turns the Escape key (the phone's back key) and a swipe from the left edge into
// BackKeyDown on the game-wide event bus, with a default action for a press nobody handles.
// Nothing in the system starts one; its owner calls LateStep at the end of each frame. Unhandled
// presses alternate: the first runs the default action, the second only clears the record.
#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "framework/runtime/key_code_event_info.h"

namespace fw {

class KeyCodeTracker {
public:
    static constexpr float kNoStart = -99999;
    static constexpr float kSwipeLength = 150;  // pixels to the right that make a back swipe

    void SetDefaultProcessListener(std::function<void()> action) { m_DefaultProcessListener = std::move(action); }
    void ProcessKeyDown();
    // The end-of-frame step; only while GlobalVar::KeycodeTrackerLock is set.
    void LateStep();

private:
    struct PressKeyRecord {
        float m_PressTime = 0;  // scaled game seconds at the press
    };
    std::optional<PressKeyRecord> m_CurPressKeyRecord;
    KeyCodeEventInfo m_BackKeyDownInfo;
    std::function<void()> m_DefaultProcessListener;
    engine::Vector2 m_startPos{kNoStart, kNoStart};
};

}  // namespace fw
