/*
 * Logs start-up and hands non-empty actions to the runtime's thread pool, each wrapped in a guard
 * so that its exception is reported under the "work_thread:" prefix.
 */
#include "framework/runtime/thread_mgr.h"

#include "engine/async/thread_pool.h"
#include "engine/core/runtime.h"
#include "framework/runtime/guarded_call.h"
#include "framework/util/log.h"

namespace fw {

void ThreadMgr::Init() { Log::Log_FrameWork("[ThreadMgr] init"); }

void ThreadMgr::RunOnWorkThread(std::function<void()> action) {
    if (!action) {
        return;
    }
    engine::Runtime::Current().Service<engine::ThreadPool>().Post(
        [action = std::move(action)] { GuardedCall("work_thread:", action); });
}

}  // namespace fw
