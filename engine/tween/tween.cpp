/*
 * Implements the handle's calls on the shared TweenCore. Setters write its fields directly and do
 * nothing once it is killed; control calls forward to the core and also refuse, with a warning, a
 * tween nested in a sequence. Queries still read a killed core, and give 0 for an empty handle.
 * Awaiting runs in a coroutine that waits on the core's finish source instead of on the core.
 */
#include "engine/tween/tween.h"

#include "engine/async/task_completion_source.h"
#include "engine/tween/tween_manager.h"

namespace engine {

namespace {

// The core is taken by value because a reference could dangle while the coroutine is suspended.
Task<bool> AwaitTween(std::shared_ptr<detail::TweenCore> core, CancellationToken token) {
    if (!core) co_return false;
    if (core->resolved) co_return core->resolvedValue;
    // Must be fetched before the core is released; the shared source then outlives the core if
    // need be.
    std::shared_ptr<TaskCompletionSource<bool>> finish = core->FinishSource();
    core.reset();  // the wait must not keep the tween alive
    co_return co_await finish->Wait(std::move(token));
}

}  // namespace

bool Tween::Settable() const { return m_Core && !m_Core->killed; }

Tween& Tween::SetEase(Ease ease) {
    // Replaces the whole curve, so a custom function or overshoot set earlier is dropped.
    if (Settable()) m_Core->ease = EaseCurve{ease, -1, 0, {}};
    return *this;
}
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (Settable()) m_Core->ease = EaseCurve{ease, overshootOrAmplitude, period, {}};
    return *this;
}
Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (Settable()) m_Core->ease = EaseCurve{Ease::Linear, -1, 0, std::move(curve)};
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Calling this again during the delay starts the wait over: 0.3 s into a delay, SetDelay(0.5f)
    // waits another 0.5 s. Zero or a negative value ends the delay at once.
    if (Settable() && !m_Core->startupDone && !m_Core->nested) {
        m_Core->delay = std::max(0.0f, seconds);
        m_Core->delayElapsed = 0;
        m_Core->delayDone = m_Core->delay <= 0;
    }
    return *this;
}
// Zero is stored as 1, and any negative count as -1 if the tween has a duration, else as 1. The
// duration is read at this call, so give a sequence its length before making it endless.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Settable() && !m_Core->nested) {
        // A tween without duration cannot loop for ever.
        m_Core->loops = (loops < 0 && m_Core->duration > 0) ? -1 : std::max(1, loops);
        m_Core->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool unscaled) {
    if (Settable()) m_Core->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (Settable() && !m_Core->startupDone) m_Core->relative = relative;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (Settable()) m_Core->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    if (Settable()) m_Core->target = target;
    return *this;
}
Tween& Tween::SetLink(const Object& object) {
    if (Settable()) m_Core->link = object.Life();
    return *this;
}
Tween& Tween::From(bool relative) {
    if (!Settable()) return *this;
    m_Core->FromCurrent(relative);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (Settable()) m_Core->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnPlay(std::function<void()> fn) {
    if (Settable()) m_Core->onPlay = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (Settable()) m_Core->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (Settable()) m_Core->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (Settable()) m_Core->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (Settable()) m_Core->onKill = std::move(fn);
    return *this;
}

namespace {
// Tweens inside a sequence follow the sequence.
bool Controllable(const std::shared_ptr<detail::TweenCore>& core) {
    if (!core || core->killed) return false;
    if (core->nested) {
        log::Warning("A tween inside a sequence is controlled through its sequence");
        return false;
    }
    return true;
}
}  // namespace

void Tween::Play() {
    if (Controllable(m_Core)) m_Core->Play();
}
void Tween::Pause() {
    if (Controllable(m_Core)) m_Core->Pause();
}
void Tween::Restart(bool includeDelay) {
    if (Controllable(m_Core)) m_Core->Restart(includeDelay);
}
void Tween::Rewind(bool includeDelay) {
    if (Controllable(m_Core)) m_Core->Rewind(includeDelay);
}
void Tween::Complete() {
    if (Controllable(m_Core)) m_Core->Complete();
}
void Tween::Kill(bool complete) {
    if (Controllable(m_Core)) m_Core->Kill(complete);
}
void Tween::Goto(float seconds, bool andPlay) {
    if (Controllable(m_Core)) m_Core->Goto(seconds, andPlay);
}

// At the very end the current loop reads as full, not as 0: three loops of 2 s at position 6 give
// 2, while position 5 gives 1.
float Tween::Elapsed(bool includeLoops) const {
    if (!m_Core) return 0;
    return static_cast<float>(includeLoops ? m_Core->position : m_Core->Locate(m_Core->position).position);
}

// The delay is in neither figure.
float Tween::Duration(bool includeLoops) const {
    if (!m_Core) return 0;
    if (!includeLoops) return static_cast<float>(m_Core->duration);
    return m_Core->IsFinite() ? static_cast<float>(m_Core->FullDuration()) : -1.0f;
}

Task<bool> Tween::AwaitCompletion(CancellationToken token) const { return AwaitTween(m_Core, std::move(token)); }

}  // namespace engine
