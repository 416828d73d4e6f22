#pragma once
// Making tweens, and the controls over all of them.
//
// Every tween is linked to an owner object by default (the object whose value it drives): it dies
// silently with it. A new kind of property is one line over To():
//
//   Tween DoFade(CanvasGroup& g, float alpha, float seconds) {
//       return Tweens::To<float>(g, [&g] { return g.Alpha(); }, [&g](float a) { g.SetAlpha(a); },
//                                alpha, seconds);
//   }
//
// Main thread only. The tweens belong to the current Runtime's TweenManager.

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweener.h"

namespace engine {

struct Tweens {
    // A tween of a value read by `getter` and written by `setter`, linked to `link` (and targeting
    // it) so that it dies with it.
    template <class T, class L, class = std::enable_if_t<std::is_base_of_v<Object, L>>>
    static Tween To(const L& link, std::function<T()> getter, std::function<void(T)> setter, T end,
                    float seconds) {
        Tween t = To<T>(std::move(getter), std::move(setter), end, seconds);
        t.SetLink(link).SetTarget(static_cast<const void*>(&link));  // the address callers pass as `&link`
        return t;
    }
    // The same without a link: the getter and setter must stay valid for as long as it runs.
    template <class T>
    static Tween To(std::function<T()> getter, std::function<void(T)> setter, T end, float seconds) {
        return Register(std::make_shared<detail::Tweener<T>>(std::move(getter), std::move(setter), end, seconds));
    }
    // A value of no object: `onUpdate` gets it on every update (link it with SetLink).
    static Tween Float(float from, float to, float seconds, std::function<void(float)> onUpdate);
    // Calls `callback` once `seconds` have passed (a tween of that duration; loops repeat it).
    static Tween DelayedCall(float seconds, std::function<void()> callback);
    static Sequence NewSequence();

    static int KillTweensOf(const void* target, bool complete = false);
    static int CompleteTweensOf(const void* target);
    static bool IsTweening(const void* target);
    // Completes, then kills, every tween alive now (see TweenManager::CompleteAll).
    static int CompleteAll();
    static int KillAll(bool complete = false);
    static int ActiveCount();

    // Internal: hands a new tween to the current runtime's manager.
    static Tween Register(std::shared_ptr<detail::TweenCore> core);
};

}  // namespace engine
