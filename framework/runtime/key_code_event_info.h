#pragma once
// The argument of BackKeyDown on the game-wide event bus: whoever handles the event marks it, and
// the sender reads the mark afterwards. A sender keeps one record and resets it before each send.

namespace fw {

class KeyCodeEventInfo {
public:
    void Process() { m_IsProcess = true; }
    bool IsProcess() const { return m_IsProcess; }
    void Reset() { m_IsProcess = false; }

private:
    bool m_IsProcess = false;
};

}  // namespace fw
