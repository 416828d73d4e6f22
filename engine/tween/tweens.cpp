/*
 * Builds tweens and forwards the global controls to the TweenManager of the current Runtime. Each
 * new core goes to the manager's list and into the returned handle, so both share it. Float and
 * DelayedCall are built from the same parts as other tweens: one drives a private float, the other
 * a core that renders nothing.
 */
#include "engine/tween/tweens.h"

#include "engine/core/runtime.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/tween_manager.h"

namespace engine {

namespace {

// A stretch of time with no value: delayed calls.
class IntervalCore final : public detail::TweenCore {
public:
    explicit IntervalCore(float seconds) {
        duration = seconds;
        ease.kind = Ease::Linear;
    }
    void Render(double, double, Mode) override {}
};

// Looked up on each call, so the calls follow whichever Runtime is current.
TweenManager& Manager() { return Runtime::Current().Service<TweenManager>(); }

}  // namespace

Tween Tweens::Register(std::shared_ptr<detail::TweenCore> core) {
    // Passes a copy of the pointer, as the handle below still needs core.
    Manager().Add(core);
    return Tween(std::move(core));
}

Tween Tweens::Float(float from, float to, float seconds, std::function<void(float)> onUpdate) {
    // Getter and setter share this heap value, which lives as long as either lambda and gives the
    // tween from as its start.
    auto value = std::make_shared<float>(from);
    Tween t = To<float>([value] { return *value; },
                        [value, cb = std::move(onUpdate)](float v) {
                            *value = v;
                            if (cb) cb(v);
                        },
                        to, seconds);
    return t;
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    Tween t = Register(std::make_shared<IntervalCore>(seconds));
    // Hooked to the step, not to the end of the whole tween, so that each loop calls it.
    t.OnStepComplete(std::move(callback));
    return t;
}

Sequence Tweens::NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    Manager().Add(core);
    return Sequence(std::move(core));
}

int Tweens::KillTweensOf(const void* target, bool complete) { return Manager().KillTweensOf(target, complete); }
int Tweens::CompleteTweensOf(const void* target) { return Manager().CompleteTweensOf(target); }
bool Tweens::IsTweening(const void* target) { return Manager().IsTweening(target); }
int Tweens::CompleteAll() { return Manager().CompleteAll(); }
int Tweens::KillAll(bool complete) { return Manager().KillAll(complete); }
int Tweens::ActiveCount() { return Manager().ActiveCount(); }

}  // namespace engine
