#pragma once
// KeyboardInputter: watches chosen keys (SDL key codes) and calls begin on the first frame a key
// is held, hold on every later frame while it stays held, and end on the frame it is released.
// Its owner calls LateStep at the end of each frame; monitors run from the last registered.
#include <functional>
#include <vector>

namespace fw {

class KeyboardInputter {
public:
    using Callback = std::function<void()>;

    bool isEnabled() const { return m_IsEnable; }
    void isEnabled(bool enabled) { m_IsEnable = enabled; }
    // Each callback is optional.
    void RegisterKeyCodeMonitor(int code, Callback begin, Callback end, Callback press);
    void AddKeyCodeMonitor(int code, Callback begin, Callback end, Callback processing) {
        RegisterKeyCodeMonitor(code, std::move(begin), std::move(end), std::move(processing));
    }
    void Release() { m_MonitorList.clear(); }
    void LateStep();

private:
    struct KeyCodeMonitor {
        Callback m_BeginDelegate;
        Callback m_EndDelegate;
        Callback m_PrecessingDelegate;
        bool m_IsPrecessing = false;
        int m_KeyCode = 0;
    };
    std::vector<KeyCodeMonitor> m_MonitorList;
    bool m_IsEnable = true;
};

}  // namespace fw
