#pragma once
// Sequence: tweens and callbacks on one time line, played as one tween (loops, delay, ease and
// callbacks of its own). Build it before its first update; the tweens it takes are driven by it
// from then on (control them through the sequence). Each tween in it reads its start values when
// the time line first reaches it, so a tween appended after another on one property starts where
// the first ended. Callbacks fire when the time line passes them going forward.
//
//   Sequence s = Tweens::NewSequence();
//   s.Append(DoLocalMoveY(dot, -385, 0.5f).SetEase(Ease::InQuad))
//    .Append(DoLocalMoveY(dot, -145, 0.5f))
//    .SetLoops(-1);

#include <functional>

#include "engine/tween/tween.h"

namespace engine {

namespace detail {
class SequenceCore;
}

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    // At the current end of the time line.
    Sequence& Append(const Tween& tween);
    // At the start of the last item placed.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything placed so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

private:
    detail::SequenceCore* Line() const;
};

}  // namespace engine
