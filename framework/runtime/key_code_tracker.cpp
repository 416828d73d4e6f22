/*
 * Polls input in LateStep and reduces both triggers, the key and the drag, to ProcessKeyDown. That
 * method offers the press to the bus first and goes on to the default listener only if the shared
 * record comes back unmarked. m_startPos carries a drag from press to release across frames.
 */
#include "framework/runtime/key_code_tracker.h"

#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "engine/ui/input.h"
#include "framework/runtime/engine_event_id.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/runtime/global_var.h"

namespace fw {
namespace {

constexpr int kEscapeKey = 27;  // SDL key code of Escape

}  // namespace

void KeyCodeTracker::ProcessKeyDown() {
    m_BackKeyDownInfo.Reset();
    EnumEventSystem::S().Send(EngineEventID::BackKeyDown, &m_BackKeyDownInfo);
    if (m_BackKeyDownInfo.IsProcess()) return;
    // A handled press has returned by now and leaves the record alone. Three unhandled presses in
    // a row run the default action, nothing, then the default action again.
    if (m_CurPressKeyRecord) {
        m_CurPressKeyRecord.reset();
        return;
    }
    m_CurPressKeyRecord = PressKeyRecord{engine::Time::TimeSinceStart()};
    if (m_DefaultProcessListener) m_DefaultProcessListener();
}

void KeyCodeTracker::LateStep() {
    if (!GlobalVar::KeycodeTrackerLock) return;
    if (engine::Input::GetKeyDown(kEscapeKey)) ProcessKeyDown();
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector2 p = engine::Input::MousePosition();
        // The strip is an eighth of the screen width: 1080 pixels give 135.
        const int edge = static_cast<int>(runtime->ScreenPixels().x) / 8;
        // A press outside the strip also wipes a start left over from a swipe that was too short.
        m_startPos = p.x <= static_cast<float>(edge) ? p : engine::Vector2{kNoStart, kNoStart};
    }
    if (engine::Input::GetMouseButtonUp(0) && m_startPos.x != kNoStart) {
        if (engine::Input::MousePosition().x - m_startPos.x >= kSwipeLength) {
            ProcessKeyDown();
            m_startPos = {kNoStart, kNoStart};
        }
    }
}

}  // namespace fw
