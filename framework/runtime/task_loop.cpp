/*
 * A post appends to an add list and raises an atomic flag; a pass moves the add list behind the
 * run list and walks that. Actions live for one batch, while tasks stay in the run list until
 * their Execute returns true. The run lists are touched only by passes, so callbacks can post
 * without disturbing the walk.
 */
#include "framework/runtime/task_loop.h"

#include <algorithm>

namespace fw {

void TaskLoop::PostTask(std::shared_ptr<IThreadTask> task) {
    if (!task) {
        return;
    }
    const std::lock_guard lock(m_Lock);
    m_AddTaskList.push_back(std::move(task));
    // Raised under the same lock as the push, so a pass that sees the flag and gets the lock finds
    // the task in the list.
    m_AnyTask.store(true);
}

void TaskLoop::PostAction(std::function<void()> action) {
    const std::lock_guard lock(m_Lock);
    m_AddActionList.push_back(std::move(action));
    m_AnyAction.store(true);
}

bool TaskLoop::OnceActionLoop() {
    // The flag is not lowered again: it spares idle passes the lock until the first post, after
    // which the list checks below decide.
    if (!m_AnyAction.load()) {
        return false;
    }
    const std::lock_guard lock(m_Lock);
    if (!m_AddActionList.empty()) {
        m_ActionList.insert(m_ActionList.end(), std::make_move_iterator(m_AddActionList.begin()),
                            std::make_move_iterator(m_AddActionList.end()));
        m_AddActionList.clear();
    }
    if (m_ActionList.empty()) {
        return false;
    }
    // Emptied on the way out, also when an action throws, so no action of the batch runs twice.
    // An action posting to this loop lands in m_AddActionList, for the next pass.
    struct Empty {
        std::vector<std::function<void()>>& list;
        ~Empty() { list.clear(); }
    } empty{m_ActionList};
    for (std::size_t i = 0; i < m_ActionList.size(); ++i) {
        if (m_ActionList[i]) {
            m_ActionList[i]();
        }
    }
    return true;
}

bool TaskLoop::OnceTaskLoop() {
    if (!m_AnyTask.load()) {
        return false;
    }
    const std::lock_guard lock(m_Lock);
    if (!m_AddTaskList.empty()) {
        m_TaskList.insert(m_TaskList.end(), std::make_move_iterator(m_AddTaskList.begin()),
                          std::make_move_iterator(m_AddTaskList.end()));
        m_AddTaskList.clear();
    }
    if (m_TaskList.empty()) {
        return false;
    }
    m_RemoveTaskList.clear();
    const auto removeDone = [this] {
        for (const auto& done : m_RemoveTaskList) {
            // Erases one entry per completion. A task posted twice that returns true once keeps
            // its other entry, since both hold the same pointer.
            const auto it = std::find(m_TaskList.begin(), m_TaskList.end(), done);
            if (it != m_TaskList.end()) {
                m_TaskList.erase(it);
            }
        }
        m_RemoveTaskList.clear();
    };
    try {
        // By index: m_TaskList does not change during the pass (posts go to m_AddTaskList).
        for (std::size_t i = 0; i < m_TaskList.size(); ++i) {
            const std::shared_ptr<IThreadTask> task = m_TaskList[i];
            if (task->Execute()) {
                m_RemoveTaskList.push_back(task);
            }
        }
    } catch (...) {
        removeDone();
        throw;
    }
    removeDone();
    return true;
}

bool TaskLoop::OnceLoop() {
    // Two separate calls, because joining them with || would skip the tasks whenever an action had
    // run.
    const bool actions = OnceActionLoop();
    const bool tasks = OnceTaskLoop();
    return actions || tasks;
}

}  // namespace fw
