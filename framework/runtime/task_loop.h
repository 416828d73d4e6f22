#pragma once
// Actions and repeating tasks posted from any thread, run by passes on one thread. A pass takes
// everything posted before it; work posted during a pass waits for the next one. The loop's
// re-entrant lock is held while posted work moves in and while a batch runs, so a poster from
// another thread waits for a running batch, and an action or task may post to its own loop.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/runtime/thread_task.h"

namespace fw {

class TaskLoop {
public:
    // A null task is ignored.
    void PostTask(std::shared_ptr<IThreadTask> task);
    void PostAction(std::function<void()> action);

    // Runs the posted actions in order; false when there were none. An action that throws ends
    // the pass: the exception goes on, and the batch is emptied first so no action runs twice.
    bool OnceActionLoop();
    // Executes each active task once, in order; those that return true leave the loop. False when
    // there were none. A task that throws ends the pass: the tasks done earlier in it leave the
    // loop first (they never run twice); the thrower and the later ones run again next pass.
    bool OnceTaskLoop();
    // Both; true when either did work.
    bool OnceLoop();

private:
    std::recursive_mutex m_Lock;
    std::atomic<bool> m_AnyTask{false};
    std::atomic<bool> m_AnyAction{false};
    std::vector<std::shared_ptr<IThreadTask>> m_AddTaskList;     // guarded by m_Lock
    std::vector<std::shared_ptr<IThreadTask>> m_TaskList;        // guarded by m_Lock
    std::vector<std::shared_ptr<IThreadTask>> m_RemoveTaskList;  // guarded by m_Lock
    std::vector<std::function<void()>> m_AddActionList;          // guarded by m_Lock
    std::vector<std::function<void()>> m_ActionList;             // guarded by m_Lock
};

}  // namespace fw
