#include "framework/runtime/keyboard_inputter.h"

#include "engine/ui/input.h"

namespace fw {

void KeyboardInputter::RegisterKeyCodeMonitor(int code, Callback begin, Callback end, Callback press) {
    m_MonitorList.push_back({std::move(begin), std::move(end), std::move(press), false, code});
}

void KeyboardInputter::LateStep() {
    if (!m_IsEnable) return;
    // By index: a callback may register more monitors (they run from the next frame).
    for (std::size_t i = m_MonitorList.size(); i-- > 0;) {
        if (i >= m_MonitorList.size()) continue;  // a callback released the list
        KeyCodeMonitor& m = m_MonitorList[i];
        const bool held = engine::Input::GetKey(m.m_KeyCode);
        Callback call;
        if (held && !m.m_IsPrecessing) {
            m.m_IsPrecessing = true;
            call = m.m_BeginDelegate;
        } else if (held) {
            call = m.m_PrecessingDelegate;
        } else if (m.m_IsPrecessing) {
            m.m_IsPrecessing = false;
            call = m.m_EndDelegate;
        }
        if (call) call();
    }
}

}  // namespace fw
