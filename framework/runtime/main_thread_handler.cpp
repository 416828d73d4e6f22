/*
 * Ties a task loop to LoopBehaviour's update list: the constructor binds Step, and Dispose or the
 * destructor takes that binding out again.
 */
#include "framework/runtime/main_thread_handler.h"

#include "engine/core/log.h"
#include "framework/runtime/guarded_call.h"
#include "framework/runtime/loop_behaviour.h"

namespace fw {

MainThreadHandler::MainThreadHandler() {
    if (LoopBehaviour* loop = LoopBehaviour::S()) {
        loop->AddUpdateListener(LoopBehaviour::Listener::Bind(this, &MainThreadHandler::Step));
    }
}

MainThreadHandler::~MainThreadHandler() {
    if (!m_Disposed) {
        RemoveStep();
    }
}

void MainThreadHandler::Dispose() {
    engine::log::Error("loop main thread dispose");
    RemoveStep();
    m_Disposed = true;
}

void MainThreadHandler::RemoveStep() {
    if (LoopBehaviour* loop = LoopBehaviour::S()) {
        // Removal finds the entry by equality, so this must bind the same object and method as the
        // constructor did.
        loop->RemoveUpdateListener(LoopBehaviour::Listener::Bind(this, &MainThreadHandler::Step));
    }
}

void MainThreadHandler::Step() {
    // Both loops share one guard: an exception that escapes the actions skips the tasks for this
    // frame.
    GuardedCall("main_thread:", [this] {
        m_TaskLoop.OnceActionLoop();
        m_TaskLoop.OnceTaskLoop();
    });
}

}  // namespace fw
