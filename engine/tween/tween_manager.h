#pragma once
// The runtime service that owns every tween and moves them in the Update phase (an Update hook at
// order 0, after the tasks). Tweens move in creation order, so of several tweens writing one
// property the newest writes last in each frame.

#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/tween/tween_core.h"

namespace engine {

class TweenManager : public RuntimeService {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager() override;

    // Takes a new top-level tween; it first moves next frame.
    void Add(std::shared_ptr<detail::TweenCore> tween);

    // Kills the tweens whose target is `target` (completing them first when `complete`).
    int KillTweensOf(const void* target, bool complete);
    int CompleteTweensOf(const void* target);
    // True while a tween of `target` is alive and not complete (paused and delayed ones count).
    bool IsTweening(const void* target) const;
    // Completes every tween alive now (endless ones cannot complete), firing each completion, then
    // kills them all. Tweens that those completions start are not part of the walk and keep running.
    int CompleteAll();
    int KillAll(bool complete);
    // Tweens alive (sequences count as one).
    int ActiveCount() const;
    // Whether a tween moves in the coming frames: one alive, playing and not complete (delayed ones
    // count: their delay runs by the frame).
    bool AnyPlaying() const;

private:
    void Update();
    void Compact();
    template <class F>
    int Walk(F&& fn);

    Runtime& m_Runtime;
    std::vector<std::shared_ptr<detail::TweenCore>> m_Tweens;
    int m_Hook = 0;
    int m_WakeSource = 0;
    int m_Depth = 0;
    bool m_Dirty = false;
};

}  // namespace engine
