#pragma once
// Cancellation sources and tokens for tasks. A source is cancelled once, by Cancel(), and every
// token taken from it reads as cancelled from then on. A wait given a cancelled token ends its task
// silently at the wait's next check (the code after the wait never runs); cancellation is not an
// error. Sources may be linked to other tokens (cancelled when any of them is) and tokens may follow
// an object's life (cancelled once it is freed).
//
// Copies of a source share one state, so replacing a member source with a fresh one after
// Cancel() ("cancel and replace") leaves the old tokens cancelled and the new ones live.
// Cancel() and tokens of plain or linked sources may be used from any thread; tokens that follow an
// object's life are read on the main thread only.

#include <atomic>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

namespace detail {
struct CancelState {
    std::atomic<bool> cancelled{false};
    // Sources this one is linked to; never changed after creation.
    std::vector<std::shared_ptr<const CancelState>> parents;
    // Set for tokens that follow an object: cancelled once the object is freed.
    std::shared_ptr<LifeToken> life;
    bool IsCancelled() const;
};
}  // namespace detail

class CancellationToken {
public:
    // A token that is never cancelled.
    CancellationToken() = default;
    static CancellationToken None() { return {}; }
    // Cancelled once `object` is freed (read on the main thread only).
    static CancellationToken ForObject(const Object& object);

    bool IsCancellationRequested() const { return m_State && m_State->IsCancelled(); }
    bool CanBeCanceled() const { return static_cast<bool>(m_State); }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<const detail::CancelState> s) : m_State(std::move(s)) {}
    std::shared_ptr<const detail::CancelState> m_State;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    // A source that also reads as cancelled when any of `tokens` is.
    static CancellationTokenSource CreateLinked(std::initializer_list<CancellationToken> tokens);

    void Cancel() { m_State->cancelled.store(true, std::memory_order_release); }
    bool IsCancellationRequested() const { return m_State->IsCancelled(); }
    CancellationToken Token() const { return CancellationToken(m_State); }

private:
    std::shared_ptr<detail::CancelState> m_State;
};

}  // namespace engine
