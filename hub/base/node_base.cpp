/*
 * Runs a tile's effects by starting tweens on its canvas group and transform and returning at
 * once; DoHiddle alone is a routine that waits. The combined effects work because their parts
 * drive different properties: alpha, scale and rotation. ShowCanvasTop and Reset form a pair
 * around _canvas, the first adding the tile's own canvas and the second removing it.
 */
#include "hub/base/node_base.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/platform/platform_random.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "framework/ui/tween_kit.h"

namespace hub {

const engine::TypeInfo& NodeBase::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<NodeBase>("NodeBase", &UIComponentBase::StaticType())
                                             .Field("_canvas", &NodeBase::_canvas);
    return info;
}

const engine::TypeInfo& SquareNode::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SquareNode>("SquareNode", &NodeBase::StaticType())
                                             .Field("row", &SquareNode::row)
                                             .Field("col", &SquareNode::col);
    return info;
}

float NodeBase::Fade(float start, float end, float duration) {
    // The cap at the largest float below 1 keeps 1.0 itself out of the result, even if the
    // generator returns its upper bound.
    if (duration <= 0) duration = std::min(engine::random::Range(0.2f, 1.0f), std::nextafter(1.0f, 0.0f));
    engine::CanvasGroup& group = CG();
    group.SetAlpha(start);
    fw::TweenKit::DoFade(group, end, duration);
    return duration;
}

void NodeBase::Show() { Fade(0, 1, 0.5f); }

void NodeBase::ScaleShow() {
    engine::Transform& t = GetTransform();
    // Read before the shrink below, because it is the size to return to: a scale of 1 drops to 0.8
    // and grows back to 1.
    const float scale = t.LocalScale().x;
    CG().SetAlpha(0);
    t.SetLocalScale(t.LocalScale() * 0.8f);
    Fade(0, 1, 0.5f);
    engine::DoScale(t, scale, 0.5f);
}

void NodeBase::DapShow() {
    Show();
    Dap();
}

void NodeBase::Dap() {
    engine::Transform& t = GetTransform();
    // Taken once, so all three steps are relative to the resting scale and don't compound: 2 goes
    // to 2.1, 1.9 and back to 2.
    const float s = t.LocalScale().x;
    engine::Tweens::NewSequence()
        .Append(engine::DoScale(t, 1.05f * s, 0.25f))
        .Append(engine::DoScale(t, 0.95f * s, 0.25f))
        .Append(engine::DoScale(t, s, 0.25f))
        .SetLink(Owner());
}

void NodeBase::RotateShow() {
    ScaleShow();
    Rotate();
}

void NodeBase::Rotate() {
    engine::Transform& t = GetTransform();
    t.SetLocalEulerAngles({0, 0, 30});
    engine::DoLocalRotate(t, {0, 0, 0}, 0.5f);
}

engine::Routine NodeBase::DoHiddle(float delay) {
    co_await engine::Wait::Seconds(delay);
    engine::Tween fade = fw::TweenKit::DoFade(CG(), 0, 0.1f);
    // Waits on the tween's own state instead of a second 0.1 s timer, so the routine can't end
    // ahead of the fade.
    co_await engine::Wait::Until([fade] { return !fade.IsActive(); });
}

void NodeBase::ShowCanvasTop() {
    if (_canvas) return;
    engine::Canvas& canvas = Owner().AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(20);
    _canvas = engine::Ref<engine::Canvas>(&canvas);
}

void NodeBase::Reset() {
    CG().SetAlpha(0);
    if (_canvas) {
        engine::DestroyImmediate(_canvas.Get());
        // Empties the reference so that the guard in ShowCanvasTop lets a reused tile get a new
        // canvas.
        _canvas.Reset();
    }
}

}  // namespace hub
