#pragma once
// AsyncOperation: the state of work that finishes later (a load, a download): done flag,
// progress 0..1 and completion listeners, called once on the main thread when it finishes.
// Shared between the worker and whoever waits; routines can wait on one.

#include <memory>

#include "engine/core/listener_list.h"

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool IsDone() const { return m_Done; }
    float Progress() const { return m_Done ? 1.0f : m_Progress; }
    void SetProgress(float p) { m_Progress = p; }
    // Marks the operation done and calls the completion listeners (once).
    void Complete() {
        if (m_Done) return;
        m_Done = true;
        m_Progress = 1;
        ListenerList<AsyncOperation&> listeners = m_Completed;
        m_Completed.Clear();
        listeners.Invoke(*this);
    }
    // Runs at once when already done.
    void OnCompleted(Delegate<void(AsyncOperation&)> listener) {
        if (m_Done) listener(*this);
        else m_Completed.Add(std::move(listener));
    }

private:
    bool m_Done = false;
    float m_Progress = 0;
    ListenerList<AsyncOperation&> m_Completed;
};

}  // namespace engine
