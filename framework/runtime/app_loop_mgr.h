#pragma once
// A hosted singleton with one per-frame event, onUpdate. Subscribing and unsubscribing are safe
// from any thread; the subscribers run on the main thread, each frame, inside a guard that writes
// a caught exception to the engine's error log. An exception skips the later subscribers of that
// frame.

#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/delegate.h"
#include "framework/runtime/hosted_singleton.h"

namespace fw {

class AppLoopMgr : public THostedSingleton<AppLoopMgr> {
public:
    static constexpr THostedSingletonName kHostedSingletonName{"[App]/AppLoopMgr"};

    using Listener = engine::Delegate<void()>;

    AppLoopMgr() : THostedSingleton(engine::kHookUpdate) {}

    void SubscribeUpdate(Listener listener);
    // Removes the last equal subscriber; nothing when absent.
    void UnsubscribeUpdate(const Listener& listener);

protected:
    void Update() override;

private:
    using List = std::vector<Listener>;
    std::mutex m_Lock;                   // guards the pointer, not the lists (never changed once shared)
    std::shared_ptr<const List> m_OnUpdate;
};

}  // namespace fw
