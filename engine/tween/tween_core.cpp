/*
 * Moves a tween along its time line. Advance uses up the delay and passes the rest of the frame to
 * MoveTo, which Goto, Complete and Rewind use as well. MoveTo runs Startup once, clamps the
 * position, lets the derived Render write the values, then fires callbacks and settles awaiters.
 * Any callback may kill the tween, so `killed` is tested again after them. A nested tween does not
 * kill itself on an error or at its end.
 */
#include "engine/tween/tween_core.h"

#include <cmath>
#include <limits>

#include "engine/async/task_completion_source.h"
#include "engine/core/log.h"

namespace engine::detail {

TweenCore::TweenCore() = default;
TweenCore::~TweenCore() = default;

double TweenCore::FullDuration() const {
    // Infinity keeps an endless tween from ever reaching its end in MoveTo.
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration * loops;
}

TweenCore::LoopPoint TweenCore::Locate(double full) const {
    LoopPoint p;
    // Without a duration the tween stands at the end of its last loop, which also avoids dividing
    // by zero.
    if (duration <= 0) {
        p.loop = loops > 0 ? loops - 1 : 0;
        p.t = 1;
    } else {
        double n = std::floor(full / duration);
        // The exact end belongs to the last loop: with 3 loops of 2 s, position 6 gives loop 2 at
        // t = 1, not the start of a fourth.
        if (loops > 0 && n >= loops) n = loops - 1;
        if (n < 0) n = 0;
        p.loop = static_cast<int>(n);
        p.position = full - n * duration;
        p.t = static_cast<float>(std::clamp(p.position / duration, 0.0, 1.0));
    }
    // Two yoyo loops therefore end at t = 0, back on the start values.
    if (loopType == LoopType::Yoyo && (p.loop % 2) == 1) p.t = 1 - p.t;
    return p;
}

void TweenCore::Call(std::function<void()>& slot) {
    if (!slot) return;
    // The callback runs from a local: it may kill the tween or set a new callback in its slot.
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    try {
        fn();
    } catch (const std::exception& e) {
        log::Error("Exception in a tween callback: {}", e.what());
        if (!nested) Kill(false);
    } catch (...) {
        log::Error("Exception in a tween callback: unknown exception");
        if (!nested) Kill(false);
    }
    // The callback is put back for later loops or a restart, unless it set a new one or Dispose
    // has cleared the slots.
    if (!slot && !m_Disposed) slot = std::move(fn);
}

void TweenCore::Advance(double dt) {
    if (!delayDone) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // Time beyond the delay is not lost: with a delay of 0.5 s, 0.48 s elapsed and a frame of
        // 0.04 s, the tween moves by about 0.02 s.
        dt = delayElapsed - delay;
        delayDone = true;
    }
    if (!playFired) {
        playFired = true;
        // On the first start MoveTo fires onPlay itself, after onStart; this call covers resuming
        // later.
        if (startupDone) Call(onPlay);
        if (killed) return;
    }
    MoveTo(position + dt, Mode::Update);
}

void TweenCore::MoveTo(double to, Mode mode) {
    if (killed) return;
    if (!LinksAlive()) {
        // A linked object is gone: nothing may touch it, no callback runs.
        if (!nested) KillSilently();
        return;
    }
    if (!startupDone) {
        // Set before the callbacks, so a Goto from onStart does not run Startup again.
        startupDone = true;
        try {
            Startup();
        } catch (const std::exception& e) {
            log::Error("Exception in a tween getter: {}", e.what());
            if (!nested) Kill(false);
            return;
        }
        if (mode != Mode::Silent) {
            Call(onStart);
            if (!killed && mode == Mode::Update) Call(onPlay);
        }
        if (killed) return;
    }
    const double full = FullDuration();
    if (to < 0) to = 0;
    const bool atEnd = to >= full;
    if (atEnd) to = full;
    const double from = position;
    const int previousLoops = completedLoops;
    position = to;
    // Locate returns at most the last loop's index, so the end needs the full count.
    completedLoops = atEnd ? loops : Locate(to).loop;
    if (!atEnd) complete = false;
    try {
        Render(from, to, mode);
    } catch (const std::exception& e) {
        log::Error("Exception in a tween setter: {}", e.what());
        if (!nested) Kill(false);
        return;
    }
    if (killed) return;
    if (mode == Mode::Update) {
        Call(onUpdate);
        // One long frame can finish several loops: from 0.9 to 3.1 with 1 s loops this fires three
        // times.
        for (int i = previousLoops; i < completedLoops && !killed; ++i) Call(onStepComplete);
        if (killed) return;
    } else if (mode == Mode::Jump && completedLoops > previousLoops) {
        Call(onStepComplete);  // once for a jump
        if (killed) return;
    }
    if (atEnd && !complete) {
        complete = true;
        if (mode != Mode::Silent) Call(onComplete);
        if (killed) return;
        // Resolving before the kill gives awaiters true; the Resolve(false) inside Kill then does
        // nothing.
        Resolve(true);
        // `complete` is tested again because onComplete may have restarted the tween.
        if (!killed && complete && autoKill && !nested) Kill(false);
    }
}

void TweenCore::Complete() {
    if (killed || !IsFinite() || complete) return;
    delayDone = true;
    MoveTo(FullDuration(), Mode::Jump);
}

void TweenCore::Kill(bool completeFirst) {
    if (killed) return;
    if (completeFirst) {
        Complete();
        if (killed) return;
    }
    // Set before onKill runs, so a Kill from that callback returns at once. Dispose comes last
    // because it clears the onKill slot.
    killed = true;
    playing = false;
    Call(onKill);
    Resolve(false);
    Dispose();
}

void TweenCore::KillSilently() {
    if (killed) return;
    killed = true;
    playing = false;
    Dispose();
    Resolve(false);
}

void TweenCore::FromCurrent(bool) { log::Error("From() is not supported by this kind of tween"); }

void TweenCore::Dispose() {
    m_Disposed = true;
    onStart = onPlay = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}

void TweenCore::Rewind(bool includeDelay) {
    if (killed) return;
    // Start values are not read again after a rewind, as startupDone stays true.
    if (startupDone) MoveTo(0, Mode::Silent);
    position = 0;
    completedLoops = 0;
    complete = false;
    playing = false;
    playFired = false;
    if (includeDelay && delay > 0) {
        delayDone = false;
        delayElapsed = 0;
    }
    // Reopens awaiting, so the next run can settle its own awaiters.
    if (resolved) {
        resolved = false;
        m_Finish.reset();
    }
}

void TweenCore::Restart(bool includeDelay) {
    if (killed) return;
    Rewind(includeDelay);
    playing = true;
}

void TweenCore::Goto(double to, bool andPlay) {
    if (killed) return;
    delayDone = true;
    if (to < position && resolved) {
        resolved = false;
        m_Finish.reset();
    }
    MoveTo(to, Mode::Jump);
    if (killed) return;
    // Reaching the end leaves the tween paused even with `andPlay`.
    playing = andPlay && !complete;
}

void TweenCore::Play() {
    if (killed || playing) return;
    playing = true;
    playFired = false;
}

void TweenCore::Resolve(bool completed) {
    if (resolved) return;
    resolved = true;
    resolvedValue = completed;
    if (m_Finish) {
        // Moved out first, so m_Finish is already empty when the result is set.
        auto finish = std::move(m_Finish);
        finish->TrySetResult(completed);
    }
}

// Created on first demand and shared by all who await before the tween resolves.
std::shared_ptr<TaskCompletionSource<bool>> TweenCore::FinishSource() {
    if (!m_Finish) m_Finish = std::make_shared<TaskCompletionSource<bool>>();
    return m_Finish;
}

}  // namespace engine::detail
