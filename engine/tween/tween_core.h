#pragma once
// Internal: the time line shared by every tween and sequence (delay, loops, callbacks, completion,
// kill). Game code uses the Tween and Sequence handles; kinds derive from TweenCore and render
// their values for a position in time.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

template <class T>
class TaskCompletionSource;

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

class TweenCore {
public:
    // How a move in time reports: every callback, only start and completion (Goto, Complete), or
    // none (rewinds).
    enum class Mode { Update, Jump, Silent };
    // Where a full position falls: the loop, the position in it (seconds) and the normalised time
    // the values are taken at (reversed on the backward loops of a yoyo).
    struct LoopPoint {
        int loop = 0;
        double position = 0;
        float t = 0;
    };

    TweenCore();
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- settings (before the first update) ----
    float delay = 0;     // seconds before the tween starts
    double duration = 0;  // seconds of one loop
    int loops = 1;       // -1: endless
    LoopType loopType = LoopType::Restart;
    EaseCurve ease;
    bool unscaled = false;  // follows the unscaled clock
    bool autoKill = true;   // killed once complete
    bool relative = false;  // end values are offsets from the start values
    const void* target = nullptr;      // identity for kill-by-target and is-tweening
    std::shared_ptr<LifeToken> link;   // the tween dies silently once this object is freed
    std::function<void()> onStart, onPlay, onUpdate, onStepComplete, onComplete, onKill;

    // ---- state ----
    bool killed = false;
    bool playing = true;
    bool complete = false;
    bool startupDone = false;
    bool delayDone = true;
    bool playFired = false;
    bool nested = false;  // part of a sequence, which drives it
    double delayElapsed = 0;
    double position = 0;  // seconds since the end of the delay, loops included
    int completedLoops = 0;
    std::int64_t createdFrame = 0;

    double FullDuration() const;
    LoopPoint Locate(double fullPosition) const;
    float EaseAt(float t) const { return ease.Evaluate(t); }
    bool IsFinite() const { return loops >= 0; }

    // False once a linked object (its own, or one of a sequence's tweens) is freed.
    virtual bool LinksAlive() const { return !link || link->alive; }
    // Reads the start values; runs once, when the tween first starts after its delay.
    virtual void Startup() {}
    // Writes the values for full position `to`, coming from `from`.
    virtual void Render(double from, double to, Mode mode) = 0;
    // From(): plays from the end value given to the current value (tweens of one value only).
    virtual void FromCurrent(bool relativeFrom);
    // Ends every callback and nested tween (the runtime is going away, or the tween was killed).
    virtual void Dispose();

    // One frame of `dt` seconds (the manager calls this for playing top-level tweens).
    void Advance(double dt);
    void MoveTo(double to, Mode mode);

    void Complete();
    void Kill(bool complete);
    void KillSilently();  // the link died: no callback
    void Rewind(bool includeDelay);
    void Restart(bool includeDelay);
    void Goto(double to, bool andPlay);
    void Play();
    void Pause() { playing = false; }

    // ---- awaiting ----
    // Resolves awaiters once: true when the tween completed, false when it was killed first.
    void Resolve(bool completed);
    std::shared_ptr<TaskCompletionSource<bool>> FinishSource();
    bool resolved = false;
    bool resolvedValue = false;

protected:
    // Calls the callback in `slot`; an exception is logged and the tween killed.
    void Call(std::function<void()>& slot);
    bool m_Disposed = false;

private:
    std::shared_ptr<TaskCompletionSource<bool>> m_Finish;
};

}  // namespace detail
}  // namespace engine
