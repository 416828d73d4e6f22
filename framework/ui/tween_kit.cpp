/*
 * Starts short motions on scene and UI objects and hands back the engine's tween, keeping no state
 * of its own. Transform moves and scales go to the engine's ready-made functions, while UI
 * properties pass through Tweens::To with a getter and a setter that capture the target by
 * reference. The FromTo forms write their start value during the call, before any tween update.
 * Longer motions are built from the shorter ones: the bezier path fills a sequence with moves, and
 * the alpha breath loops a colour tween.
 */
#include "framework/ui/tween_kit.h"

#include <memory>

#include "engine/core/utf16.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/util/bezier_helper.h"

namespace fw {

using engine::Ease;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

Tween TweenKit::DoScale(engine::Transform& target, float dstValue, float duration) {
    return engine::DoScale(target, dstValue, duration);
}

Tween TweenKit::DoScaleFromTo(engine::Transform& target, float orgValue, float dstValue, float duration) {
    target.SetLocalScale({orgValue, orgValue, orgValue});
    return engine::DoScale(target, dstValue, duration);
}

Tween TweenKit::DoPopAnim(engine::Transform& target, bool show, float duration, std::function<void()> callback) {
    if (show) {
        target.SetLocalScale({0.5f, 0.5f, 0.5f});
        // OutBack overshoots, so the scale passes 1 briefly before settling there.
        Tween t = engine::DoScale(target, 1.0f, duration).SetEase(Ease::OutBack);
        if (callback) t.OnComplete(std::move(callback));
        return t;
    }
    // Starts from whatever scale the target has now, and InBack swells it slightly before it
    // shrinks. As the handle is not passed on, the callback is the caller's only way to learn that
    // the hide has ended.
    Tween hide = engine::DoScale(target, 0.3f, 0.33f).SetEase(Ease::InBack);
    if (callback) hide.OnComplete(std::move(callback));
    return {};
}

Tween TweenKit::DoFloat(float from, float to, float duration, std::function<void(float)> onUpdate) {
    return Tweens::Float(from, to, duration, std::move(onUpdate));
}

Tween TweenKit::DoMoveTo(engine::Transform& target, Vector3 pos, float time) { return engine::DoMove(target, pos, time); }

Tween TweenKit::DoMoveFromTo(engine::Transform& target, Vector3 from, Vector3 to, float time) {
    target.SetPosition(from);
    return engine::DoMove(target, to, time);
}

Tween TweenKit::DoLocalMoveFromTo(engine::Transform& target, Vector3 from, Vector3 to, float time) {
    target.SetLocalPosition(from);
    return engine::DoLocalMove(target, to, time);
}

engine::Sequence TweenKit::DoSequence() { return Tweens::NewSequence(); }

engine::Sequence TweenKit::DoBezierMove(engine::Transform& target, int segment, Vector3 starPos, Vector3 p1, Vector3 p2,
                                        Vector3 endPos, float delay, float time, float delta) {
    engine::Sequence sequence = DoSequence();
    const std::vector<Vector3> points = BezierHelper::Get3OrderPoints(segment, starPos, p1, p2, endPos);
    // The guard avoids a division by zero when no segments are asked for.
    const float step = segment > 0 ? time / static_cast<float>(segment) : 0.0f;
    for (std::size_t k = 0; k < points.size(); ++k) {
        // Each move is shorter than the one before by delta, so the path speeds up and ends before
        // `time`. With time 1, segment 4 and delta 0.05 the moves last 0.25, 0.20, 0.15 and 0.10
        // s, 0.70 s in all. Keep (segment - 1) * delta below step, or the last durations reach
        // zero or less.
        sequence.Append(engine::DoMove(target, points[k], step - static_cast<float>(k) * delta).SetEase(Ease::Linear));
    }
    sequence.SetDelay(delay);
    return sequence;
}

engine::Sequence TweenKit::DoBezierMove(engine::Transform& target, int segment, Vector3 starPos, Vector3 endPos,
                                        float delay, float time, float delta) {
    const Vector3 d = endPos - starPos;
    // From (0, 0) to (100, 80) this gives p1 = (50, 10) and p2 = (100, 48). Since p2 already has
    // the end's x, the curve arrives moving along y only.
    const Vector3 p1{starPos.x + 0.5f * d.x, starPos.y + 0.125f * d.y, starPos.z};
    const Vector3 p2{starPos.x + d.x, starPos.y + 0.6f * d.y, starPos.z};
    return DoBezierMove(target, segment, starPos, p1, p2, endPos, delay, time, delta);
}

Tween TweenKit::DoText(engine::Text* label, std::string context, float speed) {
    if (!label || context.empty()) return {};
    label->SetText("");
    // Measured before `context` is moved into the setter below. `speed` is seconds per UTF-16
    // unit, so 20 units at 0.05 take 1 s.
    const int length = engine::Utf16Length(context);
    // The getter and the setter share this counter, which outlives the call because both lambdas
    // own it.
    auto shown = std::make_shared<int>(0);
    engine::Text& text = *label;
    return Tweens::To<int>(
        text, [shown] { return *shown; },
        [shown, &text, context = std::move(context)](int n) {
            *shown = n;
            text.SetText(engine::Utf16Substring(context, 0, n));
        },
        length, static_cast<float>(length) * speed);
}

Tween TweenKit::DoBreathAlpha(engine::Image& img, float dstValue, float duration, int loop) {
    engine::Color end = img.GetColor();
    end.a = dstValue;
    // Red, green and blue are those at the time of the call. Yoyo runs back on every second loop:
    // from alpha 1 to 0.4, two loops end at 1 and three end at 0.4.
    return DoColor(img, end, duration).SetLoops(loop, engine::LoopType::Yoyo);
}

Tween TweenKit::DoBreathScale(engine::Transform& target, float dstValue, float duration, int loop) {
    return engine::DoScale(target, dstValue, duration).SetLoops(loop, engine::LoopType::Yoyo);
}

Tween TweenKit::DoScrollHorizontal(engine::ScrollRect& target, float endValue, float duration) {
    return Tweens::To<float>(
        target, [&target] { return target.HorizontalNormalizedPosition(); },
        [&target](float v) { target.SetHorizontalNormalizedPosition(v); }, endValue, duration);
}

Tween TweenKit::DoScrollVertical(engine::ScrollRect& target, float endValue, float duration) {
    return Tweens::To<float>(
        target, [&target] { return target.VerticalNormalizedPosition(); },
        [&target](float v) { target.SetVerticalNormalizedPosition(v); }, endValue, duration);
}

Tween TweenKit::Delay(float time, std::function<void()> call, const engine::Object* link) {
    // The 0 to 1 value goes nowhere; the tween serves purely as a clock for its completion
    // callback.
    Tween t = Tweens::Float(0, 1, time, nullptr).SetAutoKill(true);
    if (call) t.OnComplete(std::move(call));
    if (link) t.SetLink(*link);
    return t;
}

Tween TweenKit::AddTimer(int loop, float intervalTime, std::function<void()> call, const engine::Object* link,
                         bool isImmeExecute) {
    // Must run before `call` is moved into the tween below. This call is not counted in `loop`:
    // with loop 3 it runs four times in all.
    if (isImmeExecute && call) call();
    Tween t = Tweens::Float(0, 1, intervalTime, nullptr).SetLoops(loop).SetUpdate(true);
    // Fires at the end of each repetition, where OnComplete would fire once after the last.
    if (call) t.OnStepComplete(std::move(call));
    if (link) t.SetLink(*link);
    return t;
}

Tween TweenKit::DoFade(engine::Graphic& target, float alpha, float duration) {
    return Tweens::To<float>(
        target, [&target] { return target.GetColor().a; },
        [&target](float a) {
            // Reads the colour afresh on each update and replaces alpha alone, so a change of red,
            // green or blue during the fade survives. DoColor writes all four channels instead.
            engine::Color c = target.GetColor();
            c.a = a;
            target.SetColor(c);
        },
        alpha, duration);
}

Tween TweenKit::DoFade(engine::CanvasGroup& target, float alpha, float duration) {
    return Tweens::To<float>(
        target, [&target] { return target.Alpha(); }, [&target](float a) { target.SetAlpha(a); }, alpha, duration);
}

Tween TweenKit::DoColor(engine::Graphic& target, engine::Color color, float duration) {
    return Tweens::To<engine::Color>(
        target, [&target] { return target.GetColor(); }, [&target](engine::Color c) { target.SetColor(c); }, color,
        duration);
}

Tween TweenKit::DoAnchorPos(engine::RectTransform& target, engine::Vector2 pos, float duration) {
    return Tweens::To<engine::Vector2>(
        target, [&target] { return target.AnchoredPosition(); },
        [&target](engine::Vector2 v) { target.SetAnchoredPosition(v); }, pos, duration);
}

}  // namespace fw
