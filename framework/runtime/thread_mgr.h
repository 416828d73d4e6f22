#pragma once
// Carries work from other threads to the main thread: RunOnMainThread queues an action from any
// thread, and each frame the manager runs everything queued before that frame, in queue order,
// on the main thread (action_queue.h: each action in its own guard, empty ones skipped, no lock
// taken when nothing is queued). The vendor SDK callbacks arrive this way.

#include <functional>
#include <string_view>

#include "engine/core/runtime.h"
#include "framework/runtime/action_queue.h"
#include "framework/runtime/hosted_singleton.h"

namespace fw {

class ThreadMgr : public THostedSingleton<ThreadMgr> {
public:
    static constexpr THostedSingletonName kHostedSingletonName{"[App]/ThreadMgr"};
    // Starts the error line of a queued action that throws.
    static constexpr std::string_view kActionErrorPrefix = "main thread action error:";

    ThreadMgr() : THostedSingleton(engine::kHookUpdate) {}

    // Writes "[ThreadMgr] init" on the Framework channel. Called once at start-up on the main
    // thread, which also makes the manager before any other thread can reach it.
    void Init();
    // Any thread. A resting frame loop goes on at once.
    void RunOnMainThread(std::function<void()> action) {
        m_Actions.Push(std::move(action));
        if (m_Runtime) m_Runtime->Wake();
    }
    // Main thread. Runs the action on the runtime's thread pool; an exception there writes
    // "work_thread:" + its message. An action still queued when the runtime ends is dropped.
    void RunOnWorkThread(std::function<void()> action);

protected:
    void Update() override { m_Actions.RunQueued(kActionErrorPrefix); }

private:
    ActionQueue m_Actions;
    engine::Runtime* m_Runtime = engine::Runtime::TryCurrent();
};

}  // namespace fw
