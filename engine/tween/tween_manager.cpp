/*
 * Steps the listed tweens once per frame and runs the bulk kill and complete calls over the same
 * list. Callbacks may add or kill tweens in the middle of a walk, so walks go by index up to the
 * length at their start and only mark dead entries. m_Depth counts the walks in progress and
 * m_Dirty notes that entries may have to go; Compact erases them once the outermost walk has
 * ended.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <limits>

namespace engine {

TweenManager::TweenManager(Runtime& runtime) : m_Runtime(runtime) {
    // Both lambdas capture this, so the returned ids are kept for the destructor to unregister
    // them.
    m_Hook = runtime.AddPhaseHook(FramePhase::Update, [this] { Update(); }, 0);
    // A playing tween needs every frame; paused ones wait for a call, which comes in a frame.
    m_WakeSource = runtime.AddWakeSource([this] { return AnyPlaying() ? 0.0 : std::numeric_limits<double>::infinity(); });
}

TweenManager::~TweenManager() {
    m_Runtime.RemovePhaseHook(m_Hook);
    m_Runtime.RemoveWakeSource(m_WakeSource);
    // Dispose can run destructors of captured state, so the loop goes over a local list that a
    // call back into the manager cannot change.
    std::vector<std::shared_ptr<detail::TweenCore>> tweens = std::move(m_Tweens);
    for (auto& t : tweens) {
        t->killed = true;
        t->Dispose();
    }
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    // Update skips a tween while createdFrame >= frame: one added in frame 10 first moves in frame
    // 11.
    tween->createdFrame = m_Runtime.Clocks().frameCount;
    m_Tweens.push_back(std::move(tween));
}

void TweenManager::Update() {
    ++m_Depth;
    const FrameTime& clocks = m_Runtime.Clocks();
    const std::int64_t frame = clocks.frameCount;
    const std::size_t n = m_Tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A callback's Add may reallocate the vector, so the code holds the core's address, not a
        // reference to the element.
        detail::TweenCore* t = m_Tweens[i].get();  // stays valid: only Compact frees
        if (t->killed || t->nested) {
            m_Dirty = true;
            continue;
        }
        // Checked before the playing test so that a paused tween also goes when its link dies.
        if (!t->LinksAlive()) {
            t->KillSilently();
            m_Dirty = true;
            continue;
        }
        if (!t->playing || t->complete || t->createdFrame >= frame) continue;
        t->Advance(t->unscaled ? clocks.unscaledDeltaTime : clocks.deltaTime);
        if (t->killed) m_Dirty = true;
    }
    --m_Depth;
    Compact();
}

void TweenManager::Compact() {
    // Erasing during an outer walk would shift its indices and could free the core it is working
    // on.
    if (m_Depth > 0 || !m_Dirty) return;
    m_Dirty = false;
    std::erase_if(m_Tweens, [](const auto& t) { return t->killed || t->nested; });
}

// Calls `fn` on each live top-level tween that exists now; returns how many it was called on.
template <class F>
int TweenManager::Walk(F&& fn) {
    ++m_Depth;
    int count = 0;
    const std::size_t n = m_Tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::TweenCore* t = m_Tweens[i].get();
        if (t->killed || t->nested) continue;
        if (!t->LinksAlive()) {
            t->KillSilently();
            continue;
        }
        if (fn(*t)) ++count;
    }
    // Set without asking whether fn killed something; at worst Compact erases nothing.
    m_Dirty = true;
    --m_Depth;
    Compact();
    return count;
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
    return Walk([&](detail::TweenCore& t) {
        if (t.target != target) return false;
        t.Kill(complete);
        return true;
    });
}

int TweenManager::CompleteTweensOf(const void* target) {
    return Walk([&](detail::TweenCore& t) {
        // Endless and already complete tweens are neither touched nor counted.
        if (t.target != target || !t.IsFinite() || t.complete) return false;
        t.Complete();
        return true;
    });
}

bool TweenManager::IsTweening(const void* target) const {
    return std::any_of(m_Tweens.begin(), m_Tweens.end(), [&](const auto& t) {
        return t->target == target && !t->killed && !t->nested && !t->complete && t->LinksAlive();
    });
}

int TweenManager::CompleteAll() {
    ++m_Depth;
    const std::size_t n = m_Tweens.size();
    // The walk covers the tweens of now: completions may add more after index n.
    std::vector<detail::TweenCore*> walked;
    // The raw pointers hold because the raised m_Depth keeps Compact from erasing until both
    // passes are done.
    walked.reserve(n);
    for (std::size_t i = 0; i < n; ++i) walked.push_back(m_Tweens[i].get());
    int count = 0;
    for (detail::TweenCore* t : walked) {
        if (t->killed || t->nested) continue;
        ++count;
        t->Complete();  // a freed link kills it silently
    }
    // The completions have fired in the first pass, so this one kills without completing again.
    for (detail::TweenCore* t : walked) {
        if (!t->killed && !t->nested) t->Kill(false);
    }
    m_Dirty = true;
    --m_Depth;
    Compact();
    return count;
}

int TweenManager::KillAll(bool complete) {
    return Walk([&](detail::TweenCore& t) {
        t.Kill(complete);
        return true;
    });
}

bool TweenManager::AnyPlaying() const {
    // Links are not checked here: a playing tween whose link has died still asks for a frame, in
    // which Update removes it.
    return std::any_of(m_Tweens.begin(), m_Tweens.end(), [](const auto& t) { return !t->killed && !t->nested && t->playing && !t->complete; });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(
        std::count_if(m_Tweens.begin(), m_Tweens.end(), [](const auto& t) { return !t->killed && !t->nested; }));
}

}  // namespace engine
