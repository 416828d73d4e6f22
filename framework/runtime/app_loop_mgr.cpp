/*
 * Listeners live in a list that is not changed once shared: subscribing or unsubscribing copies
 * it, edits the copy and swaps the pointer under the lock. Update takes the current pointer and
 * calls the listeners unlocked, so a listener may subscribe or unsubscribe from inside its call;
 * the change shows from the next frame.
 */
#include "framework/runtime/app_loop_mgr.h"

#include <algorithm>

#include "framework/runtime/guarded_call.h"

namespace fw {

void AppLoopMgr::SubscribeUpdate(Listener listener) {
    std::lock_guard lock(m_Lock);
    auto next = m_OnUpdate ? std::make_shared<List>(*m_OnUpdate) : std::make_shared<List>();
    next->push_back(std::move(listener));
    m_OnUpdate = std::move(next);
}

void AppLoopMgr::UnsubscribeUpdate(const Listener& listener) {
    std::lock_guard lock(m_Lock);
    if (!m_OnUpdate) return;
    const auto found = std::find(m_OnUpdate->rbegin(), m_OnUpdate->rend(), listener);
    if (found == m_OnUpdate->rend()) return;
    auto next = std::make_shared<List>(*m_OnUpdate);
    // The distance to rend is one more than the forward index: a match at index 2 of three gives
    // 3, so 2 is erased.
    next->erase(next->begin() + (std::distance(found, m_OnUpdate->rend()) - 1));
    // An empty list becomes null, so Update returns before it enters the guard.
    m_OnUpdate = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
}

void AppLoopMgr::Update() {
    std::shared_ptr<const List> subscribers;
    {
        std::lock_guard lock(m_Lock);
        subscribers = m_OnUpdate;
    }
    if (!subscribers) return;
    GuardedCall("", [&] {
        for (const Listener& l : *subscribers) l();
    });
}

}  // namespace fw
