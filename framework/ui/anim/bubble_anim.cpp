/*
 * Builds scale sequences around the scale an object has at the moment of the call, links them to
 * its transform and returns them to the caller. The builders do not record what they start;
 * playTweenToTarget is the separate step that stores a tween and ends the one it replaces.
 * Building a second animation while another is mid-way takes the half-scaled size as its base.
 */
#include "framework/ui/anim/bubble_anim.h"

#include <cmath>
#include <memory>

#include "engine/core/math.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/util/composite_format.h"

namespace fw {

using engine::Ease;
using engine::Sequence;
using engine::Vector3;

namespace {

// The wobble's state: the phase, the amplitude and the progress, shared by its two tweens.
struct ZelScaleWrap {
    engine::Transform* transform;
    Vector3 defaultScale;
    float t = 0;         // phase, radians
    float r = 0.1f;      // amplitude
    float schedule = 0;  // progress, 0 to 1

    // What x gains y loses, giving the squash. From scale 1, with the phase at pi / 2 and the
    // progress at 0.5, a is 0.05 and the scale (1.05, 0.95). At progress 1 the factor is 0, so the
    // default scale returns whatever the phase.
    void Apply() const {
        const float a = std::sin(t) * (1.0f - schedule) * r;
        transform->SetLocalScale({defaultScale.x + a, defaultScale.y - a, defaultScale.z});
    }
};

}  // namespace

std::unordered_map<std::string, engine::Tween>& BubbleAnim::Map() {
    static std::unordered_map<std::string, engine::Tween> map(50);
    return map;
}

Sequence BubbleAnim::PlayPopAction(engine::Transform& transform, float duration) {
    const Vector3 scale = transform.LocalScale();
    Sequence s = engine::Tweens::NewSequence();
    s.SetLink(transform);
    s.Append(engine::DoScale(transform, scale * 1.2f, duration * 0.6f));
    s.Append(engine::DoScale(transform, scale, duration * 0.4f));
    return s;
}

Sequence BubbleAnim::PlayBubbleAction(engine::Transform& transform, float duration, float circle, int loop) {
    // The tweens run after this method returns, so their lambdas share ownership of the state.
    auto wrap = std::make_shared<ZelScaleWrap>(ZelScaleWrap{&transform, transform.LocalScale()});
    Sequence s = engine::Tweens::NewSequence();
    s.SetLink(transform);
    s.Append(engine::Tweens::To<float>(
        transform, [wrap] { return wrap->t; }, [wrap](float v) { wrap->t = v; }, circle * engine::kPi, duration));
    s.Join(engine::Tweens::To<float>(
        transform, [wrap] { return wrap->schedule; },
        [wrap](float v) {
            wrap->schedule = v;
            // Only the progress tween writes the scale; the phase tween just stores its value.
            wrap->Apply();
        },
        1.0f, duration));
    s.SetLoops(loop);
    return s;
}

Sequence BubbleAnim::PlayBubbleAction2(engine::Transform& transform, float duration, float delay, int loop) {
    const Vector3 scale = transform.LocalScale();
    Sequence s = engine::Tweens::NewSequence();
    s.SetLink(transform);
    if (delay > 0) s.AppendInterval(delay);
    s.Append(engine::DoScale(transform, scale * 1.1f, duration).SetEase(Ease::OutElastic, 0.1f, 0.3f));
    s.Append(engine::DoScale(transform, scale, duration).SetEase(Ease::OutElastic, 0.1f, 0.3f));
    s.SetLoops(loop).SetEase(Ease::Linear);
    return s;
}

Sequence BubbleAnim::PlayBreathEffect(engine::Transform& transform, float duration, int loop) {
    const Vector3 scale = transform.LocalScale();
    // The base scale was read before this shrink. A second call on an object left at 0.9 would
    // take 0.9 as its base and start from 0.81.
    transform.SetLocalScale(scale * 0.9f);
    Sequence s = engine::Tweens::NewSequence();
    s.SetLink(transform);
    s.Append(engine::DoScale(transform, scale * 1.1f, duration).SetEase(Ease::InOutSine));
    s.AppendInterval(duration * 0.2f);
    // Ending at the starting scale lets a restarting loop continue without a jump.
    s.Append(engine::DoScale(transform, scale * 0.9f, duration).SetEase(Ease::InOutSine));
    s.SetLoops(loop).SetEase(Ease::Linear);
    return s;
}

void BubbleAnim::playTweenToTarget(const engine::Object& obj, const engine::Tween& tween, std::string_view name,
                                   bool complate) {
    const std::string key = Format("{0}-{1}", obj.InstanceId(), name);
    auto& map = Map();
    const auto it = map.find(key);
    if (it != map.end()) {
        engine::Tween old = it->second;
        if (old.IsActive() && !old.IsComplete()) {
            if (complate) old.Complete();
            else old.Kill();
        }
        // The old entry must go first, because emplace leaves an existing key untouched. A
        // finished tween stays in the table until its key is used again.
        map.erase(it);
    }
    map.emplace(key, tween);
}

}  // namespace fw
