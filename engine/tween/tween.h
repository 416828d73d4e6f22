#pragma once
// Tween: a handle to a running tween or sequence. Handles are cheap to copy and may outlive the
// tween: once it is killed (or dies with its linked object) every call does nothing and the
// queries read as finished. The fluent setters return the handle and belong before the first
// update (the frame after creation).
//
//   DoScale(t, 1.1f, 0.2f).SetEase(Ease::InOutQuad).SetDelay(0.5f).OnComplete([this] { Next(); });
//
// Time: a tween created during frame N first moves in frame N+1, by that frame's delta (scaled,
// or unscaled after SetUpdate(true)). After SetDelay it waits that long, then reads its start value
// (so a value set during the delay is where it starts) and fires OnStart. Each loop fires
// OnStepComplete; the end fires OnComplete once, after the end value is written, then the tween is
// killed (OnKill) unless SetAutoKill(false). Kill() never fires OnComplete. A tween whose linked
// object is freed is dropped silently: no callback of any kind runs after that.
//
// The default ease is OutQuad (Linear for sequences, whose children keep their own timing).

#include <functional>
#include <memory>
#include <utility>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tweener.h"

namespace engine {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : m_Core(std::move(core)) {}

    bool Valid() const { return static_cast<bool>(m_Core); }
    explicit operator bool() const { return Valid(); }

    // ---- settings ----
    Tween& SetEase(Ease ease);
    // Back: the overshoot; Elastic: the amplitude and the period (normalised time).
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    // A custom curve: normalised time to eased time (0 and 1 at the ends, may overshoot).
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    // `loops` -1: endless. Incremental adds the change again on every loop.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool unscaled);
    Tween& SetRelative(bool relative = true);
    Tween& SetAutoKill(bool autoKill);
    // Identity used by Tweens::KillTweensOf and Tweens::IsTweening (the linked object by default).
    Tween& SetTarget(const void* target);
    // The tween dies silently once `object` is freed.
    Tween& SetLink(const Object& object);
    // Plays from the given end value to the current one, writing the start value at once.
    Tween& From(bool relative = false);
    // Plays from `value` (written at once) to the end value. T must be the tween's value type.
    template <class T>
    Tween& From(T value);

    // ---- callbacks ----
    Tween& OnStart(std::function<void()> fn);
    Tween& OnPlay(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // ---- control ----
    void Play();
    void Pause();
    // Back to the start values (and the delay) and playing.
    void Restart(bool includeDelay = true);
    // Back to the start values (and the delay), paused.
    void Rewind(bool includeDelay = true);
    // Jumps to the end values and fires OnComplete (endless tweens: nothing).
    void Complete();
    void Kill(bool complete = false);
    // Jumps to `seconds` (loops included, delay excluded); OnComplete fires if that is the end.
    void Goto(float seconds, bool andPlay = false);

    // ---- queries ----
    bool IsActive() const { return m_Core && !m_Core->killed; }
    bool IsPlaying() const { return IsActive() && m_Core->playing && !m_Core->complete; }
    bool IsComplete() const { return m_Core && m_Core->complete; }
    // Seconds since the delay ended (of all loops, or of the current loop).
    float Elapsed(bool includeLoops = true) const;
    // Seconds of all loops (-1 when endless), or of one.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const { return m_Core ? m_Core->completedLoops : 0; }
    const void* Target() const { return m_Core ? m_Core->target : nullptr; }

    // co_await tween.AwaitCompletion() in a task: true once it completes, false when it is killed
    // first or dies with its linked object (the task goes on either way). A cancelled token ends the
    // awaiting task silently and leaves the tween running.
    Task<bool> AwaitCompletion(CancellationToken token = {}) const;

    // Internal: the shared state.
    const std::shared_ptr<detail::TweenCore>& Core() const { return m_Core; }

protected:
    bool Settable() const;
    std::shared_ptr<detail::TweenCore> m_Core;
};

template <class T>
Tween& Tween::From(T value) {
    if (!Settable()) return *this;
    if (auto* t = dynamic_cast<detail::Tweener<T>*>(m_Core.get())) {
        t->FromValue(value);
    } else {
        log::Error("From(value) was given a value of another type than the tween's");
    }
    return *this;
}

}  // namespace engine
