/*
 * Decides whether a token reads as cancelled by asking its shared state on each call: first the
 * state's own flag, then the life of a followed object, then every linked state in turn.
 */
#include "engine/async/cancellation.h"

namespace engine {

bool detail::CancelState::IsCancelled() const {
    if (cancelled.load(std::memory_order_acquire)) return true;
    if (life && !life->alive) return true;
    for (const auto& p : parents) {
        if (p->IsCancelled()) return true;
    }
    return false;
}

CancellationToken CancellationToken::ForObject(const Object& object) {
    auto state = std::make_shared<detail::CancelState>();
    state->life = object.Life();
    return CancellationToken(std::move(state));
}

CancellationTokenSource::CancellationTokenSource() : m_State(std::make_shared<detail::CancelState>()) {}

CancellationTokenSource CancellationTokenSource::CreateLinked(std::initializer_list<CancellationToken> tokens) {
    CancellationTokenSource s;
    for (const CancellationToken& t : tokens) {
        // A default token has no state and can never be cancelled, so it adds no parent.
        if (t.m_State) s.m_State->parents.push_back(t.m_State);
    }
    return s;
}

}  // namespace engine
