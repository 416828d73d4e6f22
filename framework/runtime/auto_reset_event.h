#pragma once
// An auto-reset event: Set wakes one waiter (or lets the next Wait pass at once) and resets.

#include <condition_variable>
#include <mutex>

namespace fw {

class AutoResetEvent {
public:
    void Set() {
        {
            const std::lock_guard lock(m_Mutex);
            m_Signalled = true;
        }
        m_Changed.notify_one();
    }
    void Wait() {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [this] { return m_Signalled; });
        m_Signalled = false;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Signalled = false;
};

}  // namespace fw
