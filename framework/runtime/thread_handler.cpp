/*
 * The worker alternates between a pass over its task loop and a wait on the event. Posting and
 * changing the running flag both set that event, after the work or the flag is stored, so a woken
 * worker finds what it was woken for.
 */
#include "framework/runtime/thread_handler.h"

#include "framework/runtime/guarded_call.h"
#include "framework/util/log.h"

namespace fw {

ThreadHandler::ThreadHandler(std::string threadName)
    : m_ThreadName(std::move(threadName)), m_Thread([this] { Run(); }) {}

ThreadHandler::~ThreadHandler() {
    Stop();
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
}

void ThreadHandler::isRunning(bool running) {
    m_IsRunning.store(running);
    m_ResetEvent.Set();
}

void ThreadHandler::PostTask(std::shared_ptr<IThreadTask> task) {
    if (!isRunning()) {
        Log::w("Work Thread Not Start.");
        return;
    }
    m_TaskLoop.PostTask(std::move(task));
    m_ResetEvent.Set();
}

void ThreadHandler::PostAction(std::function<void()> action) {
    if (!isRunning()) {
        Log::w("Work Thread Not Start.");
        return;
    }
    m_TaskLoop.PostAction(std::move(action));
    m_ResetEvent.Set();
}

void ThreadHandler::Stop() {
    isRunning(false);
    // A thread cannot join itself. After a join the thread is no longer joinable, so a second
    // Stop, or the destructor's, skips this.
    if (m_Thread.joinable() && m_Thread.get_id() != std::this_thread::get_id()) {
        m_Thread.join();
    }
}

void ThreadHandler::Run() {
    while (isRunning()) {
        bool worked = false;
        // A pass that throws counts as work, so the next pass comes at once.
        if (!GuardedCall("work_thread:", [&] { worked = m_TaskLoop.OnceLoop(); })) {
            worked = true;
        }
        // A task still in the loop counts as work, so the worker waits only when a pass found both
        // lists empty.
        if (!worked) {
            m_ResetEvent.Wait();
        }
    }
}

}  // namespace fw
