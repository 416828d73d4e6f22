#include "framework/runtime/thread_mgr.h"

#include "framework/util/log.h"

namespace fw {

void ThreadMgr::Init() { Log::Log_FrameWork("[ThreadMgr] init"); }

void ThreadMgr::RunOnWorkThread(std::function<void()> action) {
    const std::lock_guard lock(m_WorkerLock);
    if (!m_Worker) {
        m_Worker = std::make_unique<ThreadHandler>("ThreadMgr worker");
    }
    m_Worker->PostAction(std::move(action));
}

}  // namespace fw
