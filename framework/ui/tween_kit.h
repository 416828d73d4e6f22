#pragma once
// The framework's short motions over the engine's tweens: pops and press feedback, moves, fades,
// scrolls and delayed calls. Each operation returns the tween it built (a tweener or a sequence)
// so that callers can add eases, delays or callbacks; the default ease is OutQuad. Tweens of an
// object are linked to it and die with it silently (no callback after that). Durations are
// seconds of scaled time unless said otherwise. Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace fw {

class TweenKit {
public:
    TweenKit() = delete;

    // Uniform local scale to dstValue.
    static engine::Tween DoScale(engine::Transform& target, float dstValue, float duration);
    // The uniform local scale set to orgValue at once, then tweened to dstValue.
    static engine::Tween DoScaleFromTo(engine::Transform& target, float orgValue, float dstValue, float duration);
    // show: scale set to 0.5, to 1 over `duration` with OutBack; the tween is returned. Hide: to
    // 0.3 over 0.33 s with InBack whatever `duration` says; nothing is returned (an empty handle).
    // The callback, when given, runs on completion either way.
    static engine::Tween DoPopAnim(engine::Transform& target, bool show, float duration,
                                   std::function<void()> callback = {});
    // A float from `from` to `to`; each update hands the value to onUpdate.
    static engine::Tween DoFloat(float from, float to, float duration, std::function<void(float)> onUpdate);
    // World position.
    static engine::Tween DoMoveTo(engine::Transform& target, engine::Vector3 pos, float time);
    // The world (local) position set to `from` at once, then tweened to `to`.
    static engine::Tween DoMoveFromTo(engine::Transform& target, engine::Vector3 from, engine::Vector3 to, float time);
    static engine::Tween DoLocalMoveFromTo(engine::Transform& target, engine::Vector3 from, engine::Vector3 to,
                                           float time);
    static engine::Sequence DoSequence();
    // A world-position path through `segment` points of the cubic curve (t = i / segment for
    // i = 1 .. segment), move k lasting time / segment - k * delta seconds, Linear, after `delay`.
    static engine::Sequence DoBezierMove(engine::Transform& target, int segment, engine::Vector3 starPos,
                                         engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 endPos, float delay,
                                         float time, float delta);
    // The same with control points from start S and end E, D = E - S:
    // p1 = (S.x + 0.5 D.x, S.y + 0.125 D.y, S.z), p2 = (S.x + D.x, S.y + 0.6 D.y, S.z).
    static engine::Sequence DoBezierMove(engine::Transform& target, int segment, engine::Vector3 starPos,
                                         engine::Vector3 endPos, float delay, float time, float delta);
    // Typewriter: the label cleared, then the first n UTF-16 units of `context` shown as n goes
    // from 0 to its length over length * speed seconds. Nothing (empty handle) without a label or
    // with an empty text.
    static engine::Tween DoText(engine::Text* label, std::string context, float speed);
    // The image's colour to the same red, green and blue with alpha dstValue, `loop` yoyo loops.
    static engine::Tween DoBreathAlpha(engine::Image& img, float dstValue, float duration, int loop);
    // Uniform scale to dstValue, `loop` yoyo loops.
    static engine::Tween DoBreathScale(engine::Transform& target, float dstValue, float duration, int loop);
    // The scroll view's normalised position along one axis from its current value to endValue.
    static engine::Tween DoScrollHorizontal(engine::ScrollRect& target, float endValue, float duration);
    static engine::Tween DoScrollVertical(engine::ScrollRect& target, float endValue, float duration);
    // Calls `call` once after `time` seconds; with a link the call never comes once the link is gone.
    static engine::Tween Delay(float time, std::function<void()> call, const engine::Object* link = nullptr);
    // Calls `call` at once when isImmeExecute, then at the end of each of `loop` repetitions of
    // intervalTime seconds (-1: endless), on unscaled time; linked like Delay.
    static engine::Tween AddTimer(int loop, float intervalTime, std::function<void()> call,
                                  const engine::Object* link = nullptr, bool isImmeExecute = false);

    // UI kinds.
    static engine::Tween DoFade(engine::Graphic& target, float alpha, float duration);
    static engine::Tween DoFade(engine::CanvasGroup& target, float alpha, float duration);
    static engine::Tween DoColor(engine::Graphic& target, engine::Color color, float duration);
    static engine::Tween DoAnchorPos(engine::RectTransform& target, engine::Vector2 pos, float duration);
};

}  // namespace fw
