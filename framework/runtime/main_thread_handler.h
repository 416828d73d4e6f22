#pragma once
// Drives a task loop from the main thread: each frame, from LoopBehaviour's per-frame list, it
// runs the posted actions, then the tasks, inside a guard that writes "main_thread:" + the
// exception's message. Posting is safe from any thread. Built on the main thread.

#include <functional>
#include <memory>

#include "framework/runtime/thread_handler.h"

namespace fw {

class MainThreadHandler : public IThreadHandler {
public:
    // Adds the per-frame step to LoopBehaviour.
    MainThreadHandler();
    // Removes the per-frame step if Dispose did not (without Dispose's log line).
    ~MainThreadHandler() override;
    MainThreadHandler(const MainThreadHandler&) = delete;
    MainThreadHandler& operator=(const MainThreadHandler&) = delete;

    void PostTask(std::shared_ptr<IThreadTask> task) override { m_TaskLoop.PostTask(std::move(task)); }
    void PostAction(std::function<void()> action) override { m_TaskLoop.PostAction(std::move(action)); }
    // Does nothing: the main thread is not stopped.
    void Stop() override {}
    // Writes "loop main thread dispose" to the error log and removes the per-frame step.
    void Dispose();

private:
    void Step();
    void RemoveStep();

    TaskLoop m_TaskLoop;
    bool m_Disposed = false;
};

}  // namespace fw
